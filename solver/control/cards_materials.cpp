#include "solver/control/cards_materials.h"

#include "solver/control/card_input.h"

#include <limits>

namespace vykf {

namespace {

// A density, conduction coefficient, specific heat or viscosity below 0 has no physical meaning
// and turns the element matrices' definiteness around.
void check_not_negative(const Card& card, std::string_view what, std::string_view field, double value) {
    if (value < 0.0)
        input_error_real(card, what, field, value, "a material constant cannot be negative");
}

} // namespace

void RDMATE(Run& run, std::int32_t INDFL, double& DENS, std::int32_t& INDAMI, double& CONDUC, double& SPECH,
            double& GX, double& GY, double& AMI, double& BETA, double& TETA0) {
    DENS = CONDUC = SPECH = GX = GY = AMI = TETA0 = 0.0;
    INDAMI = 0;
    FortranWriter& lst = run.out(kListingUnit);

    Card card = take_card(run, "material card of the density");
    decode_card(run, card, "material card of the density", {"DENS", "INDAMI"}, "(F10.2,I5)", DENS, INDAMI);
    check_not_negative(card, "material card of the density", "DENS", DENS);
    check_choice(card, "material card of the density", "INDAMI", INDAMI, {0, 1});
    if (run.ILANG == 1)
        lst.write(
            R"F((6X,'D A T A   F O R   M A T E R I A L   C O N S T A N T S',/,6X,53('-'),/,/,/,11X,'DENSITY OF FLUID ........................... DENS = ',F10.2,/,/,11X,'INDICATOR FOR NON-NEWTONIAN FLUID ........ INDAMI = ',I5,/,16X,'EQ.0; DYNAMIC VISCOSITY IS CONSTANTS',/,16X,'EQ.1; GENERALIZED CASSON RELATION IS USED',/,/,/))F",
            DENS, INDAMI);
    else if (run.ILANG == 0)
        lst.write(
            R"F((6X,'P O D A C I   O   M A T E R I J A L N I M   K O N S T A N T A M A',/,6X,65('-'),/,/,/,11X,'GUSTINA FLUIDA IZNOSI....................... DENS = ',F10.2,/,/,11X,'INDIKATOR ZA KORISCENJE NE-NJUTNOVOG FLUIDA..INDAMI = ',I5,/,/,16X,'EQ.0; DINAMICKA VISKOZNOST JE KONSTANTNA',/,16X,'EQ.1; KORISTI SE GENERALISANA CASSON-OVA RELACIJA',/,/,/))F",
            DENS, INDAMI);

    if (INDFL == 0 || INDFL == 2) {
        card = take_card(run, "material card of the conduction coefficient");
        decode_card(run, card, "material card of the conduction coefficient", {"CONDUC"}, "(2F10.2)", CONDUC);
        check_not_negative(card, "material card of the conduction coefficient", "CONDUC", CONDUC);
        if (run.ILANG == 1)
            lst.write("(11X,'CONDUCTION COEFFICIENT ................... CONDUC= ',D13.5,/,/)", CONDUC);
        else if (run.ILANG == 0)
            lst.write("(11X,'KOEFICIJENT KONDUKCIJE ................... CONDUC= ',D13.5,/,/)", CONDUC);

        card = take_card(run, "material card of the specific heat");
        decode_card(run, card, "material card of the specific heat", {"SPECH"}, "(2F10.2)", SPECH);
        check_not_negative(card, "material card of the specific heat", "SPECH", SPECH);
        if (run.ILANG == 1)
            lst.write("(11X,'SPEC. HEAT AT CONST. PRESSURE ............ SPECH = ',F10.2,/,/)", SPECH);
        else if (run.ILANG == 0)
            lst.write("(11X,'SPEC. TOPLOTA PRI KONST. PRITISKU ........ SPECH = ',F10.2,/,/)", SPECH);
    }

    double GZ = 0.0;
    card = take_card(run, "material card of gravity and viscosity");
    decode_card(run, card, "material card of gravity and viscosity",
                {"GX", "GY", "GZ", "AMI", "BETA", "TETA0"}, "(6D10.2)", GX, GY, GZ, AMI, BETA, TETA0);
    check_not_negative(card, "material card of gravity and viscosity", "AMI", AMI);
    // The flow equations divide by the viscosity; 0 (or a value too small for a normal double)
    // leaves the pressure undetermined or infinite.
    if (INDFL != 2 && !(AMI >= std::numeric_limits<double>::min()))
        input_error_real(card, "material card of gravity and viscosity", "AMI", AMI,
                         "the flow equations need a positive viscosity (at least 2.2E-308)");
    if (run.ILANG == 1)
        lst.write(
            R"F((11X,'GRAVITY ACCELERATION IN X DIRECTION ......... GX =',D10.2,/,/,11X,'GRAVITY ACCELERATION IN Y DIRECTION ......... GY =',D10.2,/,/,11X,'GRAVITY ACCELERATION IN Z DIRECTION ......... GZ =',D10.2,/,/,11X,'DYNAMIC VISCOSITY .......................... AMI =',D10.2,/,/,11X,'COEFFICIENT OF THERMAL EXPANSION .......... BETA =',D10.2,/,/,11X,'REFERENCE TEMPERATURE .................... TETA0 =',D10.2,/,/,/))F",
            GX, GY, GZ, AMI, BETA, TETA0);
    else if (run.ILANG == 0)
        lst.write(
            R"F((11X,'UBRZANJE ZEMLJINE TEZE U PRAVCU OSE X ....... GX =',D10.2,/,/,11X,'UBRZANJE ZEMLJINE TEZE U PRAVCU OSE Y ....... GY =',D10.2,/,/,11X,'UBRZANJE ZEMLJINE TEZE U PRAVCU OSE Z ....... GZ =',D10.2,/,/,11X,'DINAMICKA VISKOZNOST ....................... AMI =',D10.2,/,/,11X,'KOEFICIJENT TERMICKE EKSPANZIJE ........... BETA =',D10.2,/,/,11X,'REFERENTNA TEMPERATURA ................... TETA0 =',D10.2,/,/,/))F",
            GX, GY, GZ, AMI, BETA, TETA0);
}

} // namespace vykf
