/*
 * Holds only the component macro, since the class itself is empty.
 */
#include "game/weapons/BulletCollisionCheck.h"

#include "game/shared/Singleton.h"

using sb::BulletCollisionCheck;
SB_COMPONENT(BulletCollisionCheck)
