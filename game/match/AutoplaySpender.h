#pragma once
// How the autoplay bot spends between matches, so whole runs exercise the economy
// headless. One simple rule, the same every run:
//  1. the season pass first: every mission that can pay its points does, then every
//     reward the level has reached (the second track only with the upgrade), and the
//     upgrade itself once 600 gems are there and the pass is open;
//  2. then the cheapest thing for sale in the shop that the balance covers, weapon or
//     outfit, again and again; an outfit bought is worn;
//  3. then the cheapest affordable level of the chosen weapon's parameters, again and
//     again.
// Every spend goes through the shop's and the panel's rules, so no balance goes below 0.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace sb {

class AutoplaySpender {
 public:
  // What was done, one short line each ("bought Uzi", "upgraded Rail Volver Damage to 2").
  static std::vector<std::string> Spend(eng::Scene& scene);
};

}  // namespace sb
