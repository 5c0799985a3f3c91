// The porous-medium solver's card file (sections /1/ to /16/).
#include "gui/analysis/model_data.h"
#include "gui/analysis/string_advanced.h"
#include "gui/analysis/structural_cards.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <map>
#include <vector>

namespace {

using cards::kBrickFace;
using cards::Put;
using cards::Text;

CStringAdvanced Fmt(const char* format, ...) {
    CStringAdvanced s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return s;
}

unsigned U(int v) {
    return static_cast<unsigned>(v);
}

bool Is2D(int type) {
    return (type >= 11 && type <= 24) || type == 131 || type == 141;
}
bool Is3D(int type) {
    return type == 25 || type == 251;
}
bool IsTable(const HFunctions& f) {
    return f.m_nKind == 1 || f.m_nKind == 14;
}
bool IsBrick(int shape) {
    return shape == 8 || shape == 12 || shape == 81;
}
bool IsQuad(int shape) {
    return shape == 4 || shape == 5 || shape == 41 || shape == 51;
}

const int kQuadEdge[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};

} // namespace

// Number under which /13/ writes each function of the model: the running number of the table
// functions (kind 1 or 14); when there is none, the default function 1 that /13/ adds.
static std::map<int, unsigned> PorousFunctionNumbers(const CModelData& m) {
    std::map<int, unsigned> numbers;
    unsigned ibr = 0;
    for (INT_PTR i = 0; i < m.m_Functions.GetSize(); ++i)
        if (IsTable(m.m_Functions[i]))
            numbers.emplace(m.m_Functions[i].m_nID, ++ibr);
    if (numbers.empty())
        numbers.emplace(1, 1u);
    return numbers;
}

unsigned CModelData::PorousFunctionNumber(int id) const {
    std::map<int, unsigned> numbers = PorousFunctionNumbers(*this);
    auto it = numbers.find(id == 0 ? 1 : id);
    return it == numbers.end() ? U(id) : it->second;
}

CString CModelData::CheckPorousModel() const {
    CString why;
    std::map<int, unsigned> numbers = PorousFunctionNumbers(*this);
    bool first = true;
    for (INT_PTR p = 0; p < m_Properties.GetSize(); ++p) {
        const HProperties& prop = m_Properties[p];
        if (!Is2D(prop.m_nType) && !Is3D(prop.m_nType))
            continue;
        if (Is2D(prop.m_nType) && prop.m_Values.GetSize() < 1) {
            why.Format("Property %d needs its first value (the thickness).", prop.m_nID);
            return why;
        }
        if (first && prop.m_nGroupSwitch == 1 && prop.m_Values.GetSize() < 5) {
            why.Format("Property %d needs five values for its swelling constants, it has %d.", prop.m_nID,
                       static_cast<int>(prop.m_Values.GetSize()));
            return why;
        }
        first = false;
    }
    if (m_Loads.GetSize() > 0) {
        const HLoads& loads = m_Loads[0];
        for (INT_PTR i = 0; i < loads.m_Loads.GetSize(); ++i) {
            const StructLoad& l = loads.m_Loads[i];
            if ((l.m_nType == 11 || l.m_nType == 150) && !m_Elements.Has(U(l.m_nEntity))) {
                why.Format("A load of type %d refers to element %d, which does not exist.", l.m_nType,
                           l.m_nEntity);
                return why;
            }
            const bool referenced = l.m_nType == 1 || l.m_nType == 2 || l.m_nType == 7 || l.m_nType == 11 ||
                                    l.m_nType == 13 || l.m_nType == 51 || l.m_nType == 52 || l.m_nType == 150;
            if (referenced && numbers.find(l.m_nFunction == 0 ? 1 : l.m_nFunction) == numbers.end()) {
                why.Format(
                    "A load of type %d refers to time function %d, which is not a table function of the "
                    "model.",
                    l.m_nType, l.m_nFunction);
                return why;
            }
        }
    }
    return why;
}

int CModelData::WritePorousInput(CStdioFile* file, CVykExpOption& option) {
    if (!cards::AcceptModel(
            m_Nodes.GetSize(), m_Properties.GetSize(), [&] { return CheckPorousModel(); }, m_Notices))
        return CARDS_NOT_WRITTEN;
    const CVykGeneral& g = m_General;
    const unsigned np = U(static_cast<int>(m_Nodes.GetSize()));
    const int nper = g.GetPeriodCount();
    cards::Heading(file, g.GetHeading());
    Text(file, "C /3/ BASIC DATA (7I5)\n");
    Text(file, "C NP,NGET,NMATM,NDIN,NPER,PRINT,NKRT\n");
    const ULONGLONG basicData = file->GetPosition();
    auto basicLine = [&] { Put(file, "%10u%5u%5u%5u%5u%5u\n", np, 1u, 1u, U(g.GetNDIN()), U(nper), 0u); };
    basicLine();
    Text(file, "C /4/ BASIC DATA FOR THE PROBLEM\n");
    Text(file, "C INTEB,INDSC,IFORM,MAXIT,EPSTA,  EPSTR,NJRAP,ISOLVER,FREQUENCY\n");
    Put(file, "%5u%5u%5u%5u%10.6f%10.2e%5u%5u%10.3lf\n", 1u, 0u, 0u, 0u, 0.0, 1e35, 2u, 1u, g.FREQUENCY);
    Text(file, "C /5/ DATA FOR RESTART (I5)\n");
    Text(file, "C IREST\n");
    Put(file, "%5u\n", 1u);
    Text(file, "C /6/ GROUP OF CARDS WITH DATA FOR TIME STEPS (I5,F10.0)\n");
    for (int i = 0; i < nper; ++i)
        Put(file, "%5u%10.2e\n", U(g.GetPeriodSteps(i)), g.GetPeriodStep(i));
    WritePorousNodes(file);
    int groups = static_cast<int>(m_Properties.GetSize());
    CMaterialKeyMap keys(10);
    WritePorousGroups(file, &groups, option, keys);
    Text(file, "C /9/ NUMBER PRESCRIBED VALUES - NUMZAD (I5)\n");
    WritePorousPrescribedValues(file);
    Text(file, "C /10/ INITIAL VALUES (4F10.3)\n");
    Text(file, "C      Qx0       Qy0       Qz0        p0\n");
    Put(file, "%10.3lf%10.3lf%10.3lf%10.3lf\n", 0.0, 0.0, 0.0, 0.0);
    WritePorousSurfaceConditions(file);
    WritePorousMaterials(file, nullptr, nullptr);
    WritePorousTimeFunctions(file);
    Text(file, "C /14/ FORCES\n");
    Text(file, "C /14/NUMBER OF FORCES\n");
    WritePorousNodalForces(file);
    Text(file, "C /16/ FINAL CARD (A4)\n");
    Text(file, "STOP");
    const ULONGLONG end = file->GetPosition();
    file->Seek(static_cast<LONGLONG>(basicData), CFile::begin);
    basicLine();
    file->Seek(static_cast<LONGLONG>(end), CFile::begin);
    return CARDS_WRITTEN;
}

int CModelData::WritePorousNodes(CStdioFile* file) {
    Text(file, "C /7/ GROUP OF CARDS FOR NODAL POINT DATA (I5,1X,8I2,2X,3F10.6,3I2)\n");
    Text(file, "C   N, (ID(N,I),I=1,8)  KORD(N,1),KORD(N,2),KORD(N,3),(ID(N,I),I=9,11)\n");
    for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i) {
        const HNodes& n = m_Nodes[i];
        const int* c = n.m_nCodes;
        Put(file, "%10u %2u%2u%2u%2u%2u%2u%2u%2u  %15.6.2e%15.6.2e%15.6.2e%2u%2u%2u\n", U(n.m_nID), U(c[0]),
            U(c[1]), U(c[2]), U(c[3]), U(c[4]), U(c[5]), U(c[6]), U(c[7]), n.m_dX, n.m_dY, n.m_dZ, U(c[8]),
            U(c[9]), U(c[10]));
    }
    return CARDS_WRITTEN;
}

int CModelData::WritePorousGroups(CStdioFile* file, int* groups, CVykExpOption&, CMaterialKeyMap&) {
    (void)groups;
    bool headerWritten = false;
    const unsigned net = U(static_cast<int>(m_Elements.GetSize()));
    const unsigned nmater = U(static_cast<int>(m_Properties.GetSize()));
    for (INT_PTR p = 0; p < m_Properties.GetSize(); ++p) {
        const HProperties& prop = m_Properties[p];
        const bool plane = Is2D(prop.m_nType);
        if (!plane && !Is3D(prop.m_nType))
            continue;
        if (!headerWritten) {
            headerWritten = true;
            Text(file, "C /8/ ELEMENT GROUP DATA (7I5)\n");
            Text(file, "C NETIP,NET,INDAX,IATYP,NMODM,IPN,IPOROS (5I5)\n");
            const int swell = prop.m_nGroupSwitch;
            if (plane) {
                const unsigned ipn = prop.m_nType == 13    ? 4
                                     : prop.m_nType == 131 ? 1
                                     : prop.m_nType == 141 ? 4
                                                           : 0;
                const unsigned np2dmx = (prop.m_nType == 13 || prop.m_nType == 131) ? 4
                                        : prop.m_nType == 141                       ? 9
                                                                                    : 0;
                Put(file, "%5u%10u%5u%5u%5u%5u%5u\n", 2u, net, U(prop.m_nThird), 0u, 0u, ipn,
                    U(prop.m_nLayout));
                Text(file, "C /8-1/ DATA COMMON FOR ALL ELEMENTS\n");
                Text(file, "C NMODEL, NMATER, NP2DMX, ISWELL, FREQUENCY (4I5,F10.3)\n");
                Put(file, "%5u%5u%5u%5u\n", 1u, nmater, np2dmx, U(swell));
                if (swell == 1) {
                    Text(file, "C   SWELLA,   SWELLB,   SWELLC,      PC0\n");
                    Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", prop.m_Values[1], prop.m_Values[2],
                        prop.m_Values[3], prop.m_Values[4]);
                } else if (swell == 2) {
                    Put(file, "%10.5lf\n", 0.0);
                }
            } else {
                unsigned iatyp = 0;
                switch (prop.m_nFifth) {
                case 0:
                    iatyp = 1;
                    break;
                case 2:
                case 3:
                    iatyp = U(prop.m_nFifth);
                    break;
                case 4:
                case 5:
                    iatyp = 4;
                    break;
                default:
                    iatyp = 0;
                    break;
                }
                const unsigned ipn = prop.m_nType == 25 ? 8 : 1;
                Put(file, "%5u%10u%5u%5u%5u%5u%5u\n", 3u, net, 0u, iatyp, 0u, ipn, U(prop.m_nLayout));
                Text(file, "C /8-1/ DATA COMMON FOR ALL ELEMENTS\n");
                Text(file, "C NMODEL, NMATER, NP2DMX, ISWELL, FREQUENCY (4I5,F10.3)\n");
                Put(file, "%5u%5u%5u%5u", 1u, nmater, 8u, U(swell));
                Text(file, "\n");
                if (swell == 1)
                    Put(file, "%10.3lf%10.3lf%10.3lf%10.3lf\n", prop.m_Values[1], prop.m_Values[2],
                        prop.m_Values[3], prop.m_Values[4]);
                else if (swell == 2)
                    Put(file, "%10.3lf\n", 0.0);
            }
            Text(file, "C /8-2/ card with nodal point data of the current element (5I5,num. material I5)\n");
            Text(file, "C NN,   (NEL(NN,I),I=1,4)\n");
        }
        for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i) {
            const HElement& e = m_Elements[i];
            if (e.m_nProperty != prop.m_nID)
                continue;
            Put(file, "%10u", U(e.m_nID));
            if (plane) {
                for (int s : {2, 3, 0, 1})
                    Put(file, "%10u", U(e.m_nNodes[s]));
                if (e.m_nShape == 51)
                    for (int s : {6, 7, 4, 5, 8})
                        Put(file, "%10u", U(e.m_nNodes[s]));
                if (e.m_nShape == 41)
                    Put(file, "%10u", U(e.m_nNodes[8]));
                Put(file, "%10u%10.5lf\n", U(prop.m_nMaterial), prop.m_Values[0]);
            } else {
                for (int s : {6, 7, 4, 5, 2, 3, 0, 1})
                    Put(file, "%10u", U(e.m_nNodes[s]));
                if (e.m_nShape == 81)
                    Put(file, "%10u", U(e.m_nNodes[8]));
                Put(file, "%10u", U(prop.m_nMaterial));
                Put(file, "%15.6e%15.6e\n", e.m_dFirst, e.m_dSecond);
            }
        }
    }
    return CARDS_WRITTEN;
}

int CModelData::WritePorousPrescribedValues(CStdioFile* file) {
    if (m_Loads.GetSize() == 0) {
        m_Notices.push_back({"There are no loads.", MB_OK});
        Text(file, "\n");
        return CARDS_NOT_WRITTEN;
    }
    struct Line {
        bool wide;
        unsigned node, ind, function;
        double value;
    };
    std::vector<Line> lines;
    const HLoads& loads = m_Loads[0];
    for (INT_PTR i = 0; i < loads.m_Loads.GetSize(); ++i) {
        const StructLoad& l = loads.m_Loads[i];
        const unsigned fn = PorousFunctionNumber(l.m_nFunction);
        if (l.m_nType == 2 || l.m_nType == 7) {
            for (int k = 1; k <= 3; ++k) {
                if (l.m_nType == 2 && l.m_nFlags[k - 1] == 0)
                    continue;
                if (std::fabs(l.m_dForce[k - 1]) >= 1e-12)
                    lines.push_back(
                        {false, U(l.m_nEntity), U(l.m_nType == 2 ? k : k + 4), fn, l.m_dForce[k - 1]});
            }
        } else if ((l.m_nType == 13 || l.m_nType == 51) && std::fabs(l.m_dForce[0]) >= 1e-8) {
            lines.push_back({l.m_nType == 13, U(l.m_nEntity), l.m_nType == 13 ? 4u : 8u, fn, l.m_dForce[0]});
        }
    }
    if (lines.empty()) {
        Text(file, "    0\n");
        return CARDS_WRITTEN;
    }
    Text(file, "C /9/ NUMBER PRESCRIBED VALUES - NUMZAD (I5)\n");
    Put(file, "%10u\n", U(static_cast<int>(lines.size())));
    Text(file, "C /9-1/NODE,IND.,TIME FUNC.,VALUES(3I5,F10.3)\n");
    for (const Line& l : lines)
        Put(file, l.wide ? "%10u%5u%10u%10.5lf\n" : "%5u%5u%5u%10.5lf\n", l.node, l.ind, l.function, l.value);
    return CARDS_WRITTEN;
}

int CModelData::WritePorousSurfaceConditions(CStdioFile* file) {
    if (m_Loads.GetSize() == 0) {
        m_Notices.push_back({"There are no loads.", MB_OK});
        Text(file, "\n");
        return CARDS_NOT_WRITTEN;
    }
    // Loads by kind: type-11 edges, type-11 faces, type-150 edges, type-150 faces. A count announces
    // exactly the lines that follow, so a load on a side the node tables have no row for is left out.
    std::vector<const StructLoad*> kinds[4];
    int leftOut = 0;
    const HLoads& loads = m_Loads[0];
    for (INT_PTR i = 0; i < loads.m_Loads.GetSize(); ++i) {
        const StructLoad& l = loads.m_Loads[i];
        if ((l.m_nType != 11 && l.m_nType != 150) || std::fabs(l.m_dForce[0]) < 1e-8)
            continue;
        const int shape = m_Elements.Lookup(U(l.m_nEntity)).m_nShape;
        const int side = l.m_nFlags[0];
        const int base = l.m_nType == 11 ? 0 : 2;
        if (IsBrick(shape) && side >= 1 && side <= 6)
            kinds[base + 1].push_back(&l);
        else if (IsQuad(shape) && side >= 3 && side <= 6)
            kinds[base].push_back(&l);
        else
            ++leftOut;
    }
    if (leftOut > 0) {
        CString message;
        message.Format(
            "%d surface load(s) on element sides that have no node table in the porous-medium card "
            "file are left out.",
            leftOut);
        m_Notices.push_back({message, MB_ICONWARNING});
    }
    int kind = 0;
    while (kind < 4 && kinds[kind].empty())
        ++kind;
    if (kind == 4) {
        Text(file, "    0    0\n");
        return CARDS_WRITTEN;
    }
    Text(file, "C /11/ DATA ABOUT SURFACE BOUNDARY CONDITIONS (4I5)\n");
    Text(file, "C  MAXSIL, INDPJ (2I5)\n");
    const unsigned count = U(static_cast<int>(kinds[kind].size()));
    if (kind == 0)
        Put(file, "%10u%5u\n", count, 0u);
    else if (kind == 1)
        Put(file, "%10u%5u\n", count, 2u);
    else
        Put(file, "%5u%5u\n", count, 1u);
    Text(file, "C ELEMENT NODE1 NODE2 TIME FUNCT. VALUE1 VALUE2 \n");
    const bool wide = kind == 1;
    for (const StructLoad* l : kinds[kind]) {
        const HElement& e = m_Elements.Lookup(U(l->m_nEntity));
        const unsigned fn = PorousFunctionNumber(l->m_nFunction);
        const double v = l->m_dForce[0];
        const int side = l->m_nFlags[0];
        if (kind == 0 || kind == 2) {
            Put(file, "%5u", U(e.m_nID));
            for (int s : kQuadEdge[side - 3])
                Put(file, "%5u", U(e.m_nNodes[s]));
            Put(file, "%5u%10.4.1e%10.4.1e", fn, v, v);
        } else {
            Put(file, wide ? "%10u" : "%5u", U(e.m_nID));
            const int n = e.m_nShape == 12 ? 8 : 4;
            for (int i = 0; i < n; ++i)
                Put(file, wide ? "%10u" : "%5u", U(e.m_nNodes[kBrickFace[side - 1][i]]));
            Put(file, wide ? "%10u%10.4.1e%10.4.1e%10.4.1e%10.4.1e" : "%5u%10.4.1e%10.4.1e%10.4.1e%10.4.1e",
                fn, v, v, v, v);
        }
        Text(file, "\n");
    }
    return CARDS_WRITTEN;
}

int CModelData::WritePorousMaterials(CStdioFile* file, void*, void*) {
    Text(file, "C /12/ DATA ABOUT MATERIALS\n");
    Text(file, "C /12-1/ NUMBER OF MATERIALS  (I5)\n");
    Put(file, "%5u\n", U(static_cast<int>(m_Materials.GetSize())));
    for (INT_PTR i = 0; i < m_Materials.GetSize(); ++i) {
        const HMaterial& mat = m_Materials[i];
        if (mat.m_nModelFamily != 6 || (mat.m_nModel != 200 && mat.m_nModel != 1001))
            continue;
        const int number = static_cast<int>(i) + 1;
        const int grodzinsky = mat.m_nPorousFlags[0], fluidDensity = mat.m_nPorousFlags[1];
        Put(file, "C /12-1/ MATERIAL CONSTANTS FOR MATERIAL %d\n", number);
        Text(file, "C /12-1/a MODEL,MATERIAL NUMBER, INDJOT  (3I5)\n");
        Put(file, "%5u%5u%5u%5u\n", 1u, U(number), U(grodzinsky), U(fluidDensity));
        if (fluidDensity == 1)
            Text(file, "C YOUNG'S MODUL.E, POISS. RATIO v,DENS. MIXT. Ro, DENS. FLUID Rf (4E10.3)\n");
        else
            Text(file, "C YOUNG'S MODUL.E, POISS. RATIO v,DENS. MIXT. Ro, SPEED OF SOUND (4E10.3)\n");
        Put(file, "%10.3.2e%10.3.2e%10.3.2e%10.3.2e\n", mat.m_dE[0], mat.m_dNu[0], mat.m_dDensity,
            mat.m_dFurther[0]);
        Text(file, "C POROSITY n,PERMEAB. k,BULK MOD. OF SOLID Ks,BULK MOD. OF FLUID Kf(4D10.3)\n");
        Put(file, "%10.3.2e%10.3.2e%10.3.2e%10.3.2e\n", mat.m_dFurther[1], mat.m_dFurther[2],
            mat.m_dFurther[3], mat.m_dFurther[4]);
        if (grodzinsky == 1) {
            Text(file, "C GRODZINSKY:\nC B(1,1), B(1,2), B(2,1), B(2,2)\n");
            Put(file, "%10.3.2e%10.3.2e%10.3.2e%10.3.2e\n", mat.m_dExtra[0], mat.m_dExtra[1], mat.m_dExtra[2],
                mat.m_dExtra[3]);
        }
    }
    return CARDS_WRITTEN;
}

int CModelData::WritePorousTimeFunctions(CStdioFile* file) {
    unsigned ntabft = 0;
    INT_PTR maxtft = 0;
    for (INT_PTR i = 0; i < m_Functions.GetSize(); ++i) {
        if (IsTable(m_Functions[i])) {
            ++ntabft;
            maxtft = std::max(maxtft, m_Functions[i].m_Points.GetSize());
        }
    }
    if (ntabft == 0) {
        // The constant function 1 that every load without a function of its own uses.
        HFunctions f;
        f.m_nID = 1;
        f.m_nKind = 1;
        FunctionEntry a, b;
        a.m_nIndex = 1, a.m_dX = 0.0, a.m_dY = 1.0;
        b.m_nIndex = 2, b.m_dX = 10000.0, b.m_dY = 1.0;
        f.m_Points.Add(a);
        f.m_Points.Add(b);
        AddFunction(f);
        ntabft = 1;
        maxtft = 2;
    }
    Text(file, "C /13/ DATA ABOUT TIME FUNCTIONS (2I5)\n");
    Text(file, "C NTABFT,MAXTFT\n");
    Put(file, "%10u%5u\n", ntabft, U(static_cast<int>(maxtft)));
    Text(file, "C /13-1/ GROUP OF CARDS WITH TABLES FOR TIME FUNCTIONS\n");
    unsigned ibr = 0;
    for (INT_PTR i = 0; i < m_Functions.GetSize(); ++i) {
        const HFunctions& f = m_Functions[i];
        if (!IsTable(f))
            continue;
        Text(file, "C a) data about function in a table form (2I5)\n");
        Text(file, "C IBR,IMAX    (IMAX.LE.MAXTFT)\n");
        Put(file, "%10u%5u\n", ++ibr, U(static_cast<int>(f.m_Points.GetSize())));
        Text(file, "C b) values for argument - function (2F10.0)\n");
        Text(file, "C ((FN(I,IBR,J),I=1,2),J=1,IMAX)\n");
        for (INT_PTR k = 0; k < f.m_Points.GetSize(); ++k)
            Put(file, "%10.3.2e%10.3.2e\n", f.m_Points[k].m_dX, f.m_Points[k].m_dY);
    }
    return CARDS_WRITTEN;
}

int CModelData::WritePorousNodalForces(CStdioFile* file) {
    if (m_Loads.GetSize() == 0) {
        m_Notices.push_back({"There are no loads.", MB_OK});
        Text(file, "\n");
        return CARDS_NOT_WRITTEN;
    }
    CStringAdvanced forces, currents;
    int nForces = 0, nCurrents = 0;
    const HLoads& loads = m_Loads[0];
    for (INT_PTR i = 0; i < loads.m_Loads.GetSize(); ++i) {
        const StructLoad& l = loads.m_Loads[i];
        if (l.m_nType != 1 && l.m_nType != 52)
            continue;
        for (int k = 1; k <= 6; ++k) {
            const double v = k <= 3 ? l.m_dForce[k - 1] : l.m_dMoment[k - 4];
            if (l.m_nFlags[k - 1] == 0 || std::fabs(v) < 1e-8)
                continue;
            if (l.m_nType == 1) {
                forces +=
                    Fmt("%5u%5u%5u%10.4.1e\n", U(l.m_nEntity), U(k), PorousFunctionNumber(l.m_nFunction), v);
                ++nForces;
            } else {
                currents +=
                    Fmt("%10u%5u%10u%10.4.1e\n", U(l.m_nEntity), 4u, PorousFunctionNumber(l.m_nFunction), v);
                ++nCurrents;
            }
        }
    }
    const int n = nForces > 0 ? nForces : nCurrents;
    if (n == 0) {
        Text(file, "    0\n");
        return CARDS_WRITTEN;
    }
    Put(file, "%5u\n", U(n));
    Text(file, "C /14-1/ Forces and current prescribed at nodal points (3I5, F10.0)\n");
    Text(file, "C NODE, IND, VALUE\n");
    Text(file, nForces > 0 ? forces.GetString() : currents.GetString());
    return CARDS_WRITTEN;
}
