#include "solver/output/listing_tables.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"

#include <string>
#include <vector>

namespace vykf {

namespace {

struct TableText {
    const char* title_en;
    const char* column_en;
    const char* title_sr;
    const char* column_sr;
};

constexpr const char* kVelEn = "    N O D A L    V E L O C I T I E S   I N   D I R E C T";
constexpr const char* kVelColEn = " NODE  VELOCITY    NODE  VELOCITY    NODE  VELOCITY    NODE VELOCITY   ";
constexpr const char* kVelSr = "    C V O R N E    B R Z I N E    U    X ";
constexpr const char* kVelColSr = " CVOR   BRZINA     CVOR   BRZINA     CVOR   BRZINA     CVOR  BRZINA    ";

// Title and column lines of the six nodal tables, in the order vx, vy, vz, p, T, potential.
const std::string& title(int table, int ILANG) {
    static const std::string en[6] = {
        std::string(kVelEn) + " I O N   X 1 ",
        std::string(kVelEn) + " I O N   X 2 ",
        std::string(kVelEn) + " I O N   X 3 ",
        "                    N O D A L    P R E S S U R E S",
        "                  N O D A L    T E M P E R A T U R E S",
        "                  N O D A L    E L E C.  P O T E N.",
    };
    static const std::string sr[6] = {
        std::string(kVelSr) + "1    P R A V C " + "U            ",
        std::string(kVelSr) + "2    P R A V C " + "U            ",
        std::string(kVelSr) + "3    P R A V C " + "U            ",
        "                  C V O R N I    P R I T I S C I  ",
        "                  C V O R N E    T E M P E R A T U R E",
        "                  C V O R N E    E L E K T R.   P O T.",
    };
    return ILANG == 1 ? en[table] : sr[table];
}

const char* column(int table, int ILANG) {
    static const char* en[6] = {
        kVelColEn,
        kVelColEn,
        kVelColEn,
        " NODE  PRESSURE    NODE  PRESSURE    NODE  PRESSURE    NODE PRESSURE   ",
        " NODE  TEMPERATURE NODE  TEMPERATURE NODE  TEMPERATURE NODE TEMPERATURE",
        " NODE  ELECT.POTEN. NODE  ELEC. POTEN. NODE  ELEC. POTEN. NODE   ELEC. POTEN.",
    };
    static const char* sr[6] = {
        kVelColSr,
        kVelColSr,
        kVelColSr,
        " CVOR  PRITISAK    CVOR  PRITISAK    CVOR  PRITISAK    CVOR  PRITISAK  ",
        " CVOR  TEMPERATURA CVOR  TEMPERATURA CVOR  TEMPERATURA CVOR TEMPERATURA",
        " CVOR  ELEKTRIKA CVOR  ELEKTRIKA CVOR  ELEKTRIKA CVOR ELEKTRIKA  ",
    };
    return ILANG == 1 ? en[table] : sr[table];
}

// One formatted record from a list of items built at run time.
void write_items(FortranWriter& out, std::string_view fmt, const std::vector<FmtItem>& items) {
    thread_local std::string s; // the record's text, its room kept from one record to the next
    s.clear();
    format_to(s, FortranFormat::cached(fmt), items);
    out.stream().write(s.data(), static_cast<std::streamsize>(s.size()));
}

// Megabytes of a word count: the words times 4 in single precision, divided in double.
double megabytes(int words) {
    const float bytes = static_cast<float>(words) * 4.0f;
    return static_cast<double>(bytes) / 1000000.0;
}

} // namespace

void PRTNOD(Run& run, std::span<const double> GNODE, int IIZLAZ, int ILANG, int NP, int IFORM) {
    FortranWriter& out = run.out(IIZLAZ);
    const std::string_view fmt = IFORM == 1 ? "(4(I5,3X,F10.3))" : "(4(I5,D13.5))";
    std::vector<FmtItem> items;
    for (int table = 0; table < 6; ++table) {
        if (ILANG == 0 || ILANG == 1) {
            out.write("(A)", "");
            out.write("(A)", title(table, ILANG));
            out.write("(A)", "");
            out.write("(A)", column(table, ILANG));
            if (ILANG == 1)
                out.write("('  No.',3(15X,'No.'))");
            else
                out.write("(' BROJ',3(14X,'BROJ'))");
        }
        const int dof = table + 1;
        for (int first = 1; first <= NP; first += 4) {
            items.clear();
            for (int i = first; i <= NP && i < first + 4; ++i) {
                items.emplace_back(i);
                items.emplace_back(GNODE[gnode_at(kCurrent, dof, i)]);
            }
            write_items(out, fmt, items);
        }
    }
}

void PRTPRE(Run& run, std::span<const double> PRESE, int NET, int NETIP, int IIZLAZ, int NGAUS, int IDPRIT,
            double PENALT) {
    if (run.IBMOT != 0 || !(PENALT > 0.0))
        return;
    FortranWriter& out = run.out(IIZLAZ);
    out.write("(1X,'   ELEMENT   ','  PRESSURE  ')");
    if (NET < 1 || IDPRIT < 1)
        return;
    int count = 0;
    if (NETIP == 2) {
        // (n - 1)^2 stored pressures: one for 4-node, four for 9-node quadrilaterals; groups without
        // a Gauss count of their own print the four the 2D penalty update stores.
        const int n = NGAUS >= 2 ? NGAUS : 3;
        count = (n - 1) * (n - 1);
    } else if (NETIP == 3) {
        count = 1;
    } else {
        return;
    }
    if (count > IDPRIT)
        count = IDPRIT; // never read beyond the element's stored pressures
    std::vector<FmtItem> items;
    for (int e = 1; e <= NET; ++e) {
        items.clear();
        items.emplace_back(e);
        for (int k = 0; k < count; ++k)
            items.emplace_back(PRESE[static_cast<std::size_t>(e - 1) * IDPRIT + k]);
        write_items(out, "(I10,4(D13.5))", items);
    }
}

void MEMREP(Run& run, int LMAX, int NTOT, int IUNIT, int KKORAK, int NWK) {
    if (KKORAK != 1)
        return;
    FortranWriter& out = run.out(IUNIT);
    out.write("(//6X,'D A T A   F O R   M E M O R Y   O C C U P A T I O N'/6X,51('-')//)");
    out.write("(8X,'MAXIMUM OCCUPATION MEMORY FOR SOLVING PROBLEM.. LMAX= ',I10/)", LMAX);
    out.write("(8X,'MAXIMUM DEFINITION MEMORY ..................... NTOT= ',I10/)", NTOT);
    out.write("(8X,'MAX. NUM. OF TERMS IN STIFFNESS MATRIX ........  NWK= ',I10//)", NWK);
    const double need = megabytes(LMAX);
    const double have = megabytes(NTOT);
    for (FortranWriter* w : {&out, &run.out(kConsole)}) {
        w->write("(' YOU NEED FOR SOLVING THIS PROBLEM   ',F10.2,'  MB RAM MEMORY')", need);
        w->write("(' THIS VERSION OF THE PROGRAM VYK-F HAS MAXIMUM   ',F10.2,'  MB RAM MEMORY')", have);
    }
}

void WRR(Run& run, std::span<const double> values, int n, std::string_view label, int unit) {
    if (run.IDEBUG > 0)
        run.out(kConsole).list(" WRR");
    FortranWriter& out = run.out(unit);
    out.write("(A5)", label);
    if (n > 0)
        out.write("(4(1PD18.9))", values.first(static_cast<std::size_t>(n)));
}

void IWRRU(Run& run, std::span<const int> values, int n, std::string_view label, int unit) {
    FortranWriter& out = run.out(unit);
    out.write("(A5)", label);
    if (n > 0)
        out.write("(14I5)", values.first(static_cast<std::size_t>(n)));
}

void PRTFFL(Run& run, std::span<const double> forces, int ncomp, int unit, int NP, int ILANG) {
    FortranWriter& out = run.out(unit);
    if (ILANG == 1) {
        out.write("(///6X,'F O R C E S  F R O M  F L U I D  C A L C U L A T I O N'/6X,53('-')///"
                  "'NODE    FORCES (FX,FY,FZ)'/)");
    } else if (ILANG == 0) {
        out.write("(///6X,'S I L E  K O J E   S E  D O B I J A J U   P R O R A C U N O M   F L U I D A'/"
                  "6X,75('-')/'CVOR    SILE (FX,FY,FZ)'/)");
    }
    const std::size_t c = ncomp > 0 ? static_cast<std::size_t>(ncomp) : 0;
    std::vector<FmtItem> items;
    for (int i = 1; i <= NP; ++i) {
        items.clear();
        items.emplace_back(i);
        for (std::size_t k = 0; k < c; ++k)
            items.emplace_back(forces[static_cast<std::size_t>(i - 1) * c + k]);
        write_items(out, "(I5,3(D13.5))", items);
    }
}

void PRTIFF(Run& run, std::span<const double> forces, int unit, int NP) {
    FortranWriter& out = run.out(unit);
    out.write("(1X,'INTERACTIVE FORCES FROM FLUID CALCULATION')");
    out.write("(1X,'CVOR         Fx         Fy')");
    for (int i = 1; i <= NP; ++i)
        out.write("(I5,2(D13.5))", i, forces[static_cast<std::size_t>(i - 1) * 2],
                  forces[static_cast<std::size_t>(i - 1) * 2 + 1]);
}

void PRTINT(Run& run, std::span<const int> values, int n, int unit) {
    FortranWriter& out = run.out(unit);
    for (int i = 0; i < n; ++i)
        out.write("(I10)", values[static_cast<std::size_t>(i)]);
}

void PRTSTP(Run& run, int period, int step, double time, int ILANG, int unit) {
    FortranWriter& out = run.out(unit);
    if (ILANG == 1) {
        out.write("(11X,'PERIOD NUMBER ......................... NNPER =',I5)", period);
        out.write("(11X,'STEP NUMBER ........................... NSTEP =',I5)", step);
        out.write("(11X,'TIME ................................ TIME =',E10.3)", time);
    } else if (ILANG == 0) {
        out.write("(11X,'PERIOD BROJ ........................... NNPER =',I5)", period);
        out.write("(11X,'KORAK BROJ ............................ NSTEP =',I5)", step);
        out.write("(11X,'VREME ............................... TIME =',E10.3)", time);
    }
}

void PRTVPR(Run& run, std::span<const double> coords, std::span<const double> GNODE, int NP, int unit) {
    FortranWriter& out = run.out(unit);
    for (int i = 1; i <= NP; i += 3)
        out.write("(3(1PE13.5))", coords[static_cast<std::size_t>(i - 1) * 3],
                  GNODE[gnode_at(kCurrent, kVx, i)]);
}

} // namespace vykf
