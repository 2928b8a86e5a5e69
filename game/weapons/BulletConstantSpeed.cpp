/*
 * Holds only the component macro; with the constructor's factor of 1 the inherited step returns
 * early.
 */
#include "game/weapons/BulletConstantSpeed.h"

#include "game/shared/Singleton.h"

using sb::BulletConstantSpeed;
SB_COMPONENT(BulletConstantSpeed)
