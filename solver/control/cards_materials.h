#pragma once
// Material cards: density and viscosity law, conduction and specific heat (when heat transfer is
// analysed), gravity, viscosity, thermal expansion and reference temperature.
#include "solver/base/run.h"

#include <cstdint>

namespace vykf {

// Reads the material cards and writes their echo. CONDUC and SPECH are read only when INDFL is 0
// or 2 and are 0 otherwise; GZ is echoed only.
void RDMATE(Run& run, std::int32_t INDFL, double& DENS, std::int32_t& INDAMI, double& CONDUC, double& SPECH,
            double& GX, double& GY, double& AMI, double& BETA, double& TETA0);

} // namespace vykf
