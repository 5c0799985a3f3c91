// The flow solver's card file, written from a filled analysis model.
//
// The file is the contract with the solver's input phase, so every card is written in the columns the
// solver reads it from: fixed-layout cards in their reader's field widths whatever INDFOR says (INDFOR 2
// narrows only the free-layout nodal and prescribed-value cards), a prescribed value only with a time
// function of card /14/, and surface tractions as the solver's (8I10) records, each naming a function
// of card /14/ that carries the load's value. The whole text is built and checked first: a model that
// cannot give a valid card file is refused with a message and nothing is written.
#include "gui/analysis/model_data.h"
#include "gui/analysis/string_advanced.h"
#include "platform/core/messages.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CardRefusal {
    CString message;
};

[[noreturn]] __attribute__((format(printf, 1, 2))) void refuse(const char* format, ...) {
    CardRefusal r;
    va_list args;
    va_start(args, format);
    r.message.FormatV(format, args);
    va_end(args);
    throw r;
}

UINT U(int v) {
    return static_cast<UINT>(v);
}

// Brick faces by node slot (1-based), corners first.
constexpr int kBrickFaces[6][8] = {{1, 4, 3, 2, 12, 11, 10, 9},  {5, 6, 7, 8, 17, 18, 19, 20},
                                   {1, 2, 6, 5, 9, 14, 17, 13},  {2, 3, 7, 6, 10, 15, 18, 14},
                                   {3, 4, 8, 7, 11, 16, 19, 15}, {4, 1, 5, 8, 12, 13, 20, 16}};

bool is_2d_flow_type(int type) {
    return (type >= 11 && type <= 24) || type == 141;
}
bool is_3d_flow_type(int type) {
    return type == 25 || type == 26 || type == 251 || type == 261;
}

// The constant function 1 the writer falls back on: (0, 1) and (1e9, 1).
void make_constant(HFunctions& f, int id) {
    f.m_nID = id;
    f.m_nKind = HFunctions::KindTable;
    f.m_strName.Empty();
    f.m_Points.RemoveAll();
    f.AddPoint(1, 0.0, 1.0);
    f.AddPoint(2, 1.0e9, 1.0);
}

std::size_t token_count(const std::string& line) {
    std::istringstream in(line);
    std::string t;
    std::size_t n = 0;
    while (in >> t)
        ++n;
    return n;
}

} // namespace

// Everything the sections share while the card text is built.
struct CFluidCards {
    explicit CFluidCards(const CVykExpOption& opt) : option(opt), narrow(opt.INDFOR == 2) {}

    const CVykExpOption& option;
    bool narrow;
    bool athero = false;
    std::string text;
    std::size_t card3Offset = 0;
    std::string card3;
    CTimeSteps periods;
    // Node codes 1 to 11 after the loads have raised them, by node table index.
    std::vector<std::array<int, 11>> codes;
    // Card /10-1/ lines, card /13/ records.
    std::string prescribed;
    int numzad = 0;
    int loadTypeOfLast = 0;
    std::string tractions;
    int numst = 0;
    // Functions of card /14/ in their order, and the numbers of the model's functions by id.
    std::vector<HFunctions> functions;
    CMap<UINT, UINT, UINT, UINT> numbers;
    std::map<std::pair<int, double>, int> scaled;
    int netip = 0;

    void comment(const char* line) { text += line; }

    std::string line(const char* what, const char* format, va_list args) {
        CStringAdvanced s;
        int overflow = s.FormatCheckedV(format, args);
        if (overflow >= 0)
            refuse("The card file cannot be written: on %s, field %d does not fit its columns (\"%s\").",
                   what, overflow + 1, s.GetString());
        return s.str();
    }

    void data(const char* what, const char* format, ...) {
        va_list args;
        va_start(args, format);
        text += line(what, format, args);
        va_end(args);
    }

    // A free-layout card: its values must also stay apart.
    void free_data(std::string& out, const char* what, std::size_t values, const char* format, ...) {
        // Values are read list-directed, so a value may take more room than its field as long as it
        // stays apart from its neighbours.
        va_list args;
        va_start(args, format);
        CStringAdvanced formatted;
        (void)formatted.FormatCheckedV(format, args);
        va_end(args);
        const std::string& s = formatted.str();
        if (token_count(s) != values)
            refuse("The card file cannot be written: on %s, values run together (\"%s\").", what, s.c_str());
        out += s;
    }

    // Card /8-2/ of an element group: one material, at most np2dmx nodes an element, the penalty
    // factor; then the comments of the element records.
    void group_data(int np2dmx, bool penalty) {
        comment("C /8-2/ DATA FOR 2/D ELEMENT\n");
        comment("C a) VYKF_Card with data about 2D element\n");
        comment("C NMAT2D,MAT2D,NP2DMX,PENALT (4I5)\n");
        data("card /8-2/", "%5u%5u%5u%10.2e\n", 1u, 1u, U(np2dmx), penalty ? 1.0e9 : 0.0);
        comment("C b) Data for each element in group (11I5,F10.0)\n");
        comment("C NN,   (NEL(NN,I),I=1,4)\n");
    }

    // The number on card /14/ of the model's function, or 0 when it has none.
    int number_of(int functionId) const {
        UINT n;
        return numbers.Lookup(U(functionId), n) ? static_cast<int>(n) : 0;
    }

    // The number of a function that is the given one (0: the constant 1) times scale, added to the
    // end of card /14/ when no such function is there yet.
    int scaled_number(int functionId, double scale, const char* what) {
        int source = 0;
        if (functionId != 0) {
            source = number_of(functionId);
            if (source == 0)
                refuse(
                    "The card file cannot be written: %s names time function %d, which is not in the model "
                    "or is not a table.",
                    what, functionId);
        }
        auto key = std::make_pair(source, scale);
        if (auto it = scaled.find(key); it != scaled.end())
            return it->second;
        if (source != 0 && scale == 1.0)
            return source;
        HFunctions f;
        if (source == 0)
            make_constant(f, 0);
        else
            f = functions[static_cast<std::size_t>(source - 1)];
        for (FunctionEntry& e : f.m_Points)
            e.m_dY *= scale;
        functions.push_back(f);
        int number = static_cast<int>(functions.size());
        scaled.emplace(key, number);
        return number;
    }
};

namespace {

// The /14/ functions of the model: every function of kind 1 or 14 in table order, kind 14 sampled on
// the periods; the constant function (id 1) is added to the model when there is none.
void number_model_functions(CModelData& model, const CTimeSteps& periods, std::vector<HFunctions>& out,
                            CMap<UINT, UINT, UINT, UINT>& numbers) {
    auto writable = [](const HFunctions& f) {
        return f.m_nKind == HFunctions::KindTable || f.m_nKind == HFunctions::KindSampled;
    };
    bool any = false;
    for (INT_PTR i = 0; i < model.m_Functions.GetSize(); ++i)
        any = any || writable(model.m_Functions[i]);
    if (!any) {
        HFunctions constant;
        make_constant(constant, 1);
        model.AddFunction(constant);
    }
    for (INT_PTR i = 0; i < model.m_Functions.GetSize(); ++i) {
        const HFunctions& f = model.m_Functions[i];
        if (!writable(f))
            continue;
        if (f.m_nKind == HFunctions::KindSampled) {
            HFunctions sample;
            f.SampleOnSteps(periods, sample);
            out.push_back(sample);
        } else {
            out.push_back(f);
        }
        numbers[U(f.m_nID)] = static_cast<UINT>(out.size());
    }
}

// Card /14/ for the functions in their order; a refusal when a count does not fit its field.
std::string time_function_text(const std::vector<HFunctions>& functions) {
    INT_PTR maxtft = 0;
    for (const HFunctions& f : functions)
        maxtft = std::max(maxtft, f.m_Points.GetSize());
    std::string text;
    CStringAdvanced s;
    auto put = [&](const char* what, const char* format, auto... values) {
        int overflow = s.FormatChecked(format, values...);
        if (overflow >= 0)
            refuse("The card file cannot be written: on %s, field %d does not fit its columns (\"%s\").",
                   what, overflow + 1, s.GetString());
        text += s.str();
    };
    text += "C /14/ DATA ABOUT TIME FUNCTIONS (2I5)\n";
    text += "C NTABFT,MAXTFT\n";
    put("card /14/", "%5u%5u\n", U(static_cast<int>(functions.size())), U(static_cast<int>(maxtft)));
    int number = 0;
    for (const HFunctions& f : functions) {
        ++number;
        text += "C a) data about function in a table form (2I5)\n";
        text += "C IBR,IMAX    (IMAX.LE.MAXTFT)\n";
        put("card /14/", "%5u%5u\n", U(number), U(static_cast<int>(f.m_Points.GetSize())));
        text += "C b) values for argument - function (2F10.0)\n";
        text += "C ((FN(I,IBR,J),I=1,2),J=1,IMAX)\n";
        for (const FunctionEntry& e : f.m_Points)
            put("card /14/", "%10.3.2e%10.3.2e\n", e.m_dX, e.m_dY);
    }
    return text;
}

} // namespace

int CModelData::WriteTimeFunctions(CStdioFile* file, CMap<UINT, UINT, UINT, UINT>& numbers) {
    std::vector<HFunctions> functions;
    number_model_functions(*this, m_General.m_TimeSteps, functions, numbers);
    std::string text;
    try {
        text = time_function_text(functions);
    } catch (CardRefusal& r) {
        // A count beyond its field cannot be shown: the card is left out, with the message.
        m_Notices.push_back({r.message, MB_OK | MB_ICONERROR});
        return CARDS_WRITTEN;
    }
    file->WriteString(text.c_str());
    return CARDS_WRITTEN;
}

int CModelData::WriteFluidInput(CStdioFile* file, CVykExpOption& option) {
    if (m_Nodes.IsEmpty()) {
        m_Notices.push_back({"There are no nodes.", MB_OK});
        return CARDS_NOT_WRITTEN;
    }
    CFluidCards cards(option);
    cards.athero = AtheroFlag;
    try {
        if (m_Elements.IsEmpty())
            refuse("There are no elements.");
        const INT_PTR np = m_Nodes.GetSize();
        std::vector<char> seen(static_cast<std::size_t>(np) + 1, 0);
        for (INT_PTR i = 0; i < np; ++i) {
            int id = m_Nodes[i].m_nID;
            if (id < 1 || id > np || seen[static_cast<std::size_t>(id)])
                refuse("The card file cannot be written: node %d; the nodes must be numbered 1 to %d, each "
                       "once.",
                       id, static_cast<int>(np));
            seen[static_cast<std::size_t>(id)] = 1;
        }
        const INT_PTR net = m_Elements.GetSize();
        seen.assign(static_cast<std::size_t>(net) + 1, 0);
        for (INT_PTR i = 0; i < net; ++i) {
            int id = m_Elements[i].m_nID;
            if (id < 1 || id > net || seen[static_cast<std::size_t>(id)])
                refuse("The card file cannot be written: element %d; the elements must be numbered 1 to %d, "
                       "each "
                       "once.",
                       id, static_cast<int>(net));
            seen[static_cast<std::size_t>(id)] = 1;
        }
        bool fluid = false;
        for (INT_PTR i = 0; i < m_Materials.GetSize() && !fluid; ++i)
            fluid = m_Materials[i].m_nModel == HMaterial::ModelFluid;
        if (!fluid)
            refuse("There is no fluid material (model %d).", HMaterial::ModelFluid);

        // The element group follows the property of the first element.
        {
            const HElement& first = m_Elements[0];
            INT_PTR p = m_Properties.IndexOf(U(first.m_nProperty));
            if (p < 0)
                refuse("The card file cannot be written: element %d names property %d, which is not in the "
                       "model.",
                       first.m_nID, first.m_nProperty);
            const int type = m_Properties[p].m_nType;
            const int shape = first.m_nShape;
            if (is_2d_flow_type(type))
                cards.netip = (shape == ShapeTria3 || shape == ShapeTria6 || shape == ShapeQuad4 ||
                               shape == ShapeQuad8 || shape == ShapeQuad9)
                                  ? 2
                                  : 3;
            else if (is_3d_flow_type(type))
                cards.netip = 3;
            else
                refuse("The card file cannot be written: the property %d of the first element (type %d) is "
                       "not a "
                       "flow element type.",
                       first.m_nProperty, type);
        }
        cards.periods = m_General.m_TimeSteps;
        if (cards.periods.GetCount() == 0)
            cards.periods.Add(1, 1.0);
        PrepareTimeFunctions(cards);
        PrepareFluidLoads(cards);

        // /1/ heading: one card, never mistaken for a comment.
        CString heading = m_General.GetHeading();
        heading.Replace('\r', ' ');
        heading.Replace('\n', ' ');
        if (heading.GetLength() >= 2 && heading[0] == 'C' &&
            (heading[1] == ' ' || heading[1] == '*' || heading[1] == '-'))
            heading.Insert(0, " ");
        cards.comment("C /1/ HEADING VYKF_Card (80A1)\n");
        cards.comment("C NASLOV\n");
        cards.text += heading.str() + "\n";

        cards.comment("C /2/ FORMAT FOR INPUT DATA (free format)\n");
        cards.comment("C INDFOR\n");
        cards.data("card /2/", "%5u\n", U(option.INDFOR));

        const int nstac = m_General.NDIN == 1 ? 0 : 1;
        const int nper = static_cast<int>(cards.periods.GetCount());
        cards.comment("C /3/ BASIC DATA FOR THE PROBLEM (7I5)\n");
        cards.comment("C NP,NGET,NMATM,NSTAC,NPER,NPRINT,INDF,IPENAL,IALE,IBOUND\n");
        cards.card3Offset = cards.text.size();
        if (cards.athero)
            cards.data("card /3/", "%10u%5u%5u%5u%5u%5u%5u%5u\n", U(static_cast<int>(np)), 0u, 0u, U(nstac),
                       U(nper), U(m_General.NPRINT), U(m_General.INDF), U(m_General.IPENAL));
        else
            cards.data("card /3/", "%10u%5u%5u%5u%5u%5u%5u%5u%5u%5u\n", U(static_cast<int>(np)), 0u, 1u,
                       U(nstac), U(nper), U(m_General.NPRINT), U(m_General.INDF), U(m_General.IPENAL),
                       U(m_General.IALE), U(m_General.IBOUND));
        cards.card3 = cards.text.substr(cards.card3Offset);

        // /4/: a mixed model numbers its pressure equations last (MBAND 1); the trailing 150 is read as
        // RELAX 0.0015, which only the segregated method uses.
        const int mband = m_General.IPENAL == 0 ? 1 : 0;
        cards.comment("C /4/ BASIC DATA FOR THE PROBLEM (4I5,2F10.0,2I5)\n");
        cards.comment("C INTEB,INDSC,IFORM,MAXIT,EPSTA,EPSTR,NJRAP,MBAND\n");
        cards.data("card /4/", "%5u%5u%5u%5u%10.4f%10.2e%5u%5u%15u%5u\n", 1u, 0u, 0u, 90u, 0.0,
                   m_General.EPSTR, U(m_General.GetMETOD()), U(mband),
                   m_General.m_nSparseSolver == 1 ? 1u : 0u, 150u);

        cards.comment("C /5/ DATA FOR RESTART (I5)\n");
        cards.comment("C IREST INIT\n");
        cards.data("card /5/", "%5u%5u\n", 1u, U(m_General.INIT));

        cards.comment("C /6/ DATA FOR TIME STEPS\n");
        cards.comment("C NDT(I),TIME(I)\n");
        for (INT_PTR i = 0; i < cards.periods.GetCount(); ++i)
            cards.data("card /6/", "%5u%10.2e\n", U(cards.periods.GetSteps(i)), cards.periods.GetStep(i));

        WriteFluidNodes(cards);
        WriteFluidElementGroups(cards);
        WriteFluidMaterial(cards);
        WriteFluidPrescribedValues(cards);

        cards.comment("C /11/ DATA ABOUT INITIAL VALUES (5F10.3)\n");
        cards.comment("C   UINIT,    VINIT,    WINIT,    PINIT,     TINIT\n");
        cards.data("card /11/", "%10.6f%10.6f%10.6f%10.6f%10.6f\n", 0.0, 0.0, 0.0, 0.0, 0.0);

        WriteFluidTimeFunctions(cards);
        WriteFluidSurfaceTractions(cards);

        cards.comment("C /16/ FINAL VYKF_Card (A4)\n");
        cards.text += "STOP";
    } catch (CardRefusal& r) {
        m_Notices.push_back({r.message, MB_OK | MB_ICONERROR});
        return CARDS_NOT_WRITTEN;
    }

    // Written at once; card /3/ is then rewritten in place with the same text.
    const ULONGLONG start = file->GetPosition();
    file->WriteString(cards.text.c_str());
    file->Seek(static_cast<LONGLONG>(start + cards.card3Offset), CFile::begin);
    file->WriteString(cards.card3.c_str());
    file->SeekToEnd();
    return CARDS_WRITTEN;
}

void CModelData::PrepareTimeFunctions(CFluidCards& cards) {
    number_model_functions(*this, cards.periods, cards.functions, cards.numbers);
}

// Raises the node codes, builds the /10-1/ lines and the /13/ records, and adds to /14/ the functions
// they need.
void CModelData::PrepareFluidLoads(CFluidCards& cards) {
    const INT_PTR np = m_Nodes.GetSize();
    cards.codes.resize(static_cast<std::size_t>(np));
    for (INT_PTR i = 0; i < np; ++i)
        for (int c = 0; c < 11; ++c)
            cards.codes[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] = m_Nodes[i].m_nCodes[c];
    if (m_Loads.IsEmpty())
        return;
    const HLoads& set = m_Loads[0];
    auto node_index = [&](int id, const char* what) {
        INT_PTR i = m_Nodes.IndexOf(U(id));
        if (i < 0)
            refuse("The card file cannot be written: %s names node %d, which is not in the model.", what, id);
        return static_cast<std::size_t>(i);
    };
    auto element_of = [&](const StructLoad& load) -> const HElement& {
        INT_PTR i = m_Elements.IndexOf(U(load.m_nEntity));
        if (i < 0)
            refuse("The card file cannot be written: a load names element %d, which is not in the model.",
                   load.m_nEntity);
        return m_Elements[i];
    };
    CString what;
    CArray<TElemNode, TElemNode&> faceNodes;
    int faceLoads = 0;

    for (INT_PTR l = 0; l < set.m_Loads.GetSize(); ++l) {
        const StructLoad& load = set.m_Loads[l];
        if (load.m_nType == StructLoad::TypePrescribedVelocity) {
            what.Format("the prescribed velocity on node %d", load.m_nEntity);
            std::size_t n = node_index(load.m_nEntity, what);
            // A component is prescribed through a time function of card /14/; without one (id 0) the
            // load prescribes nothing and the node keeps its code.
            if (load.m_nFunction == 0)
                continue;
            int fn = cards.number_of(load.m_nFunction);
            if (fn == 0)
                refuse("The card file cannot be written: %s names time function %d, which is not in the "
                       "model or "
                       "is not a table.",
                       what.GetString(), load.m_nFunction);
            for (int c = 0; c < 3; ++c) {
                if (!load.m_nFlags[c])
                    continue;
                cards.codes[n][static_cast<std::size_t>(c)] = 1;
                cards.free_data(cards.prescribed, "card /10-1/", 4, "%5u%5u%5u%15.4f\n", U(load.m_nEntity),
                                U(c + 1), U(fn), load.m_dForce[c]);
                ++cards.numzad;
            }
        } else if (load.m_nType == StructLoad::TypeElementFace) {
            cards.loadTypeOfLast = load.GetSubKind();
            if (load.GetSubKind() == 0) {
                INT_PTR before = faceNodes.GetSize();
                CollectFaceNodes(cards, load, faceNodes, faceLoads);
                what.Format("the face load on element %d", load.m_nEntity);
                for (INT_PTR r = before; r < faceNodes.GetSize(); ++r) {
                    const TElemNode& rec = faceNodes[r];
                    int fn = cards.scaled_number(rec.m_nFunction, 1.0, what);
                    if (!cards.athero)
                        cards.codes[node_index(rec.m_nNode, what)][3] = 1;
                    if (cards.narrow)
                        cards.free_data(cards.prescribed, "card /10-1/", 4, "%5u%5u%5u%10.3f\n",
                                        U(rec.m_nNode), 4u, U(fn), rec.m_dValue);
                    else
                        cards.free_data(cards.prescribed, "card /10-1/", 4, "%10u%5u%5u%10.3f\n",
                                        U(rec.m_nNode), 4u, U(fn), rec.m_dValue);
                    ++cards.numzad;
                }
            }
            // Tractions: one (8I10) record an edge or face, naming the function that carries the value.
            const double value = load.m_dForce[0];
            if (std::fabs(value) < 1e-8)
                continue;
            const HElement& e = element_of(load);
            what.Format("the traction on element %d", e.m_nID);
            auto node_at = [&](int slot) {
                int id = e.m_nNodes[slot - 1];
                (void)node_index(id, what);
                return U(id);
            };
            int face = load.m_nFlags[0];
            std::vector<std::array<int, 4>> faces; // slots of the loaded edges (2) or faces (4)
            bool edge = false;
            if (e.m_nShape == ShapeQuad4 && face >= 3 && face <= 6) {
                faces.push_back({face - 2, face == 6 ? 1 : face - 1, 0, 0});
                edge = true;
            } else if (e.m_nShape == ShapeQuad9 && face >= 1 && face <= 4) {
                faces.push_back({face, face == 4 ? 1 : face + 1, 0, 0});
                edge = true;
            } else if ((e.m_nShape == ShapeBrick8 || e.m_nShape == ShapeBrick8Centre) && face >= 1 &&
                       face <= 6) {
                const int* f = kBrickFaces[face - 1];
                faces.push_back({f[0], f[1], f[2], f[3]});
            } else if (e.m_nShape == ShapeBrick21) {
                for (int k = 0; k < 6; ++k)
                    if (load.m_nFlags[k]) {
                        const int* f = kBrickFaces[k];
                        faces.push_back({f[0], f[1], f[2], f[3]});
                    }
            } else {
                refuse(
                    "The card file cannot be written: %s (shape %d, face %d) is not an edge or face the flow "
                    "solver can load.",
                    what.GetString(), e.m_nShape, face);
            }
            if (edge != (cards.netip == 2))
                refuse("The card file cannot be written: %s does not belong to the element group's kind.",
                       what.GetString());
            int fn = cards.scaled_number(load.m_nFunction, value, what);
            for (const auto& s : faces) {
                CStringAdvanced line;
                int overflow;
                if (edge)
                    overflow = line.FormatChecked("%10u%10u%10u%10u%10u\n", U(e.m_nID), node_at(s[0]),
                                                  node_at(s[1]), U(fn), 0u);
                else
                    overflow =
                        line.FormatChecked("%10u%10u%10u%10u%10u%10u%10u%10u\n", U(e.m_nID), node_at(s[0]),
                                           node_at(s[1]), node_at(s[2]), node_at(s[3]), U(fn), 0u, 0u);
                if (overflow >= 0)
                    refuse(
                        "The card file cannot be written: on card /13/, field %d does not fit its columns.",
                        overflow + 1);
                cards.tractions += line.str();
                ++cards.numst;
            }
        }
    }

    // Nodal temperatures: prescribed through the constant function of card /14/.
    for (INT_PTR t = 0; t < set.m_NodalTemps.GetSize(); ++t) {
        const NodalTemp& temp = set.m_NodalTemps[t];
        what.Format("the nodal temperature on node %d", temp.m_nID);
        std::size_t n = node_index(temp.m_nID, what);
        if (cards.athero) {
            int indpr = 0;
            const int iathero = m_Materials.IsEmpty() ? 0 : m_Materials[0].m_nIATHERO;
            if (temp.m_nKind == 2)
                indpr = 5;
            else if (temp.m_nKind == 3)
                indpr = 6;
            else if (temp.m_nKind == 5 && iathero == 1)
                indpr = 9;
            else if (temp.m_nKind == 5 && iathero == 2)
                indpr = 7;
            cards.free_data(cards.prescribed, "card /10-1/", 4, "%5u%5u%5u%10.3f\n", U(temp.m_nID), U(indpr),
                            U(temp.m_nKind), temp.m_dValue);
        } else {
            int fn = cards.scaled_number(0, 1.0, what);
            cards.codes[n][4] = 1;
            if (cards.narrow)
                cards.free_data(cards.prescribed, "card /10-1/", 4, "%5u%5u%5u%10.3f\n", U(temp.m_nID), 5u,
                                U(fn), temp.m_dValue);
            else
                cards.free_data(cards.prescribed, "card /10-1/", 4, "%10u%5u%5u%10.3f\n", U(temp.m_nID), 5u,
                                U(fn), temp.m_dValue);
        }
        ++cards.numzad;
    }
}

void CModelData::WriteFluidNodes(CFluidCards& cards) {
    cards.comment("C /7/ DATA FOR NODAL POINT DATA (I5,5I5,3F10.6)\n");
    cards.comment("C   N,    (ID(N,I),I=1,5)     CORD(1,N), CORD(2,N), CORD(3,N)\n");
    CString what;
    for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i) {
        const HNodes& n = m_Nodes[i];
        const auto& c = cards.codes[static_cast<std::size_t>(i)];
        what.Format("card /7/ (node %d)", n.m_nID);
        if (cards.athero)
            cards.free_data(cards.text, what, 15,
                            "%5u%5u%5u%5u%5u%5u%5u%5u%5u%5u%5u%5u%12.3.1e%12.4.1e%12.4.1e\n", U(n.m_nID),
                            U(c[0]), U(c[1]), U(c[2]), U(c[3]), U(c[4]), U(c[5]), U(c[6]), U(c[7]), U(c[8]),
                            U(c[9]), U(c[10]), n.m_dX, n.m_dY, n.m_dZ);
        else if (cards.narrow)
            cards.free_data(cards.text, what, 9, "%5u%5u%5u%5u%5u%5u%15.6f%15.6f%15.6f\n", U(n.m_nID),
                            U(c[0]), U(c[1]), U(c[2]), U(c[3]), U(c[4]), n.m_dX, n.m_dY, n.m_dZ);
        else
            cards.free_data(cards.text, what, 9, "%10u%5u%5u%5u%5u%5u %15.6f %15.6f %15.6f\n", U(n.m_nID),
                            U(c[0]), U(c[1]), U(c[2]), U(c[3]), U(c[4]), n.m_dX, n.m_dY, n.m_dZ);
    }
}

void CModelData::WriteFluidElementGroups(CFluidCards& cards) {
    const HElement& first = m_Elements[0];
    const HProperties& property = m_Properties.Lookup(U(first.m_nProperty));
    if (is_2d_flow_type(property.m_nType))
        WriteFluid2DGroup(cards, first, property);
    else
        WriteFluid3DGroup(cards, first);
}

namespace {

// The node id in a slot (1-based) of an element, which must be a node of the model.
UINT element_node(const CModelData& model, const HElement& e, int slot) {
    int id = e.m_nNodes[slot - 1];
    if (!model.m_Nodes.Has(U(id)))
        refuse(
            "The card file cannot be written: element %d has node %d in position %d, which is not a node of "
            "the model.",
            e.m_nID, id, slot);
    return U(id);
}

} // namespace

void CModelData::WriteFluid2DGroup(CFluidCards& cards, const HElement& first, const HProperties& property) {
    const int net = static_cast<int>(m_Elements.GetSize());
    const int indax = property.m_nType == 23 ? 1 : 0;
    const bool nine = first.m_nShape == ShapeQuad9;
    const int np2dmx = nine ? 9 : 4;
    cards.comment("C /8/ ELEMENT GROUP DATA (4I5)\n");
    cards.comment("C NETIP,NET,INDAX,IZIP\n");
    if (property.m_nGroupSwitch == 6) {
        // IZIP stands after the boundary-motion kind (columns 21-25), which stays 0; the Reynolds number
        // is a note for the reader of the file, as the solver reads no card for it.
        cards.data("card /8/", "%5u%10u%5u%5u%5u\n", U(cards.netip), U(net), U(indax), 0u, 6u);
        if (m_Materials.IsEmpty())
            refuse("There is no material for the Reynolds number of the element group.");
        cards.comment("C REYNOLDS NUMBER (F10.3)\n");
        cards.data("card /8/", "C %10.3f\n", m_Materials[0].GetConductivity());
    } else {
        cards.data("card /8/", "%5u%10u%5u\n", U(cards.netip), U(net), U(indax));
    }
    cards.group_data(np2dmx, m_General.IPENAL == 1);
    if (nine) {
        cards.comment("C c) Midnodes for 2D 9-node element (5I5)\n");
        cards.comment("C (NEL(NN,I),I=5,9)\n");
    }
    CString what;
    for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i) {
        const HElement& e = m_Elements[i];
        what.Format("card /8/ (element %d)", e.m_nID);
        auto node = [&](int slot) { return element_node(*this, e, slot); };
        if (nine) {
            // The corners on the first card (I10 fields), the mid-side and centre nodes on the second (I5).
            cards.data(what, "%10u%10u%10u%10u%10u\n", U(e.m_nID), node(1), node(2), node(3), node(4));
            cards.data(what, "%5u%5u%5u%5u%5u%5u\n", node(5), node(6), node(7), node(8), node(9), 1u);
            continue;
        }
        INT_PTR p = m_Properties.IndexOf(U(e.m_nProperty));
        if (p < 0)
            refuse(
                "The card file cannot be written: element %d names property %d, which is not in the model.",
                e.m_nID, e.m_nProperty);
        const HProperties& own = m_Properties[p];
        if (own.m_nLayout == 0 && cards.athero)
            cards.data(what, "%10u%10u%10u%10u%10u%10u\n", U(e.m_nID), node(1), node(2), node(3), node(4),
                       e.m_nProperty == 1 ? 1u : 2u);
        else if (own.m_nLayout == 0)
            cards.data(what, "%10u%10u%10u%10u%10u\n", U(e.m_nID), node(1), node(2), node(3), node(4));
        else if (own.m_nLayout == 1)
            cards.data(what, "%10u%10u%10u%10u%10u%5u\n", U(e.m_nID), node(1), node(2), node(3), node(4),
                       U(own.m_nCardValue));
        else
            refuse("The card file cannot be written: element %d has no card (its property %d has card layout "
                   "%d).",
                   e.m_nID, e.m_nProperty, own.m_nLayout);
    }
}

void CModelData::WriteFluid3DGroup(CFluidCards& cards, const HElement& first) {
    const int net = static_cast<int>(m_Elements.GetSize());
    int np2dmx;
    switch (first.m_nShape) {
    case ShapeTetra4:
        np2dmx = 4;
        break;
    case ShapeWedge6:
        np2dmx = 6;
        break;
    case ShapeBrick8:
    case ShapeBrick8Centre:
        np2dmx = 8;
        break;
    case ShapeBrick20:
    case ShapeBrick21:
        np2dmx = 21;
        break;
    default:
        refuse("The card file cannot be written: the first element (shape %d) is not a 3D flow element.",
               first.m_nShape);
    }
    cards.comment("C /8/ ELEMENT GROUP DATA (4I5)\n");
    cards.comment("C NETIP,NET,INDAX,IZIP\n");
    cards.data("card /8/", "%5u%10u%5u\n", 3u, U(net), 0u);
    cards.group_data(np2dmx, m_General.IPENAL == 1);
    const bool brick21 = first.m_nShape == ShapeBrick21;
    CString what;
    for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i) {
        const HElement& e = m_Elements[i];
        what.Format("card /8/ (element %d)", e.m_nID);
        auto node = [&](int slot) { return element_node(*this, e, slot); };
        const UINT id = U(e.m_nID);
        if (brick21) {
            cards.data(what, "%10u%10u%10u%10u%10u%10u%10u%10u%10u\n", id, node(5), node(6), node(7), node(8),
                       node(1), node(2), node(3), node(4));
            cards.data(what, "%10u%10u%10u%10u%10u%10u%10u%10u%10u%10u%10u%10u%10u\n", node(17), node(18),
                       node(19), node(20), node(9), node(10), node(11), node(12), node(13), node(14),
                       node(15), node(16), node(21));
        } else if (e.m_nShape == ShapeTetra4) {
            cards.data(what, "%10u%10u%10u%10u%10u%5u\n", id, node(1), node(2), node(3), node(5), 1u);
        } else if (e.m_nShape == ShapeWedge6) {
            cards.data(what, "%10u%10u%10u%10u%10u%10u%10u%5u\n", id, node(5), node(6), node(7), node(1),
                       node(2), node(3), 1u);
        } else if (cards.athero) {
            cards.data(what, "%10u%10u%10u%10u%10u%10u%10u%10u%10u%10u\n", id, node(7), node(8), node(5),
                       node(6), node(3), node(4), node(1), node(2), U(e.m_nProperty));
        } else {
            cards.data(what, "%10u%10u%10u%10u%10u%10u%10u%10u%10u\n", id, node(7), node(8), node(5), node(6),
                       node(3), node(4), node(1), node(2));
        }
    }
}

void CModelData::WriteFluidMaterial(CFluidCards& cards) {
    const HMaterial* fluid = nullptr;
    for (INT_PTR i = 0; i < m_Materials.GetSize() && !fluid; ++i)
        if (m_Materials[i].m_nModel == HMaterial::ModelFluid)
            fluid = &m_Materials[i];
    const HMaterial& m = *fluid;
    cards.comment("C /9/ DATA FOR MATERIAL CONSTANTS\n");
    cards.comment("C /9-1/ DATA ABOUT FLUID DENSITY, INDICATOR FOR NON-NEWTONIAN FLUID (F10.2,I5)\n");
    if (cards.athero) {
        const double* k = m.m_dPlaque;
        cards.comment("C DENSIT, INDAMI, IATHERO\n");
        cards.data("card /9-1/", "%10.5f%5d%5d\n", m.GetDensity(), 0, m.m_nIATHERO);
        cards.comment("C   /9-1-1/ INPUT DATA FOR TOVEK 2D MODEL (9I10)\n");
        cards.comment(
            "C      AK1,    GAMA,    O_THRES, ALAMBDA,   DD(1),    DD(2),    DD(3),    DD(4),    DD(5)\n");
        cards.data(
            "card /9-1-1/", "%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e\n",
            k[HMaterial::AK1], k[HMaterial::GAMA], k[HMaterial::O_THRES], k[HMaterial::ALAMBDA],
            k[HMaterial::DD1], k[HMaterial::DD2], k[HMaterial::DD3], k[HMaterial::DD4], k[HMaterial::DD5]);
        cards.comment(
            "C     AKleg,     Rw,       ALp,     Dpw,    Pp,    SigmaF,     PlaqMove,    dSS,    WSS_a,   "
            "WSS_b\n");
        cards.data("card /9-1-1/",
                   "%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e%10.2.2e\n",
                   k[HMaterial::AKleg], k[HMaterial::Rw], k[HMaterial::ALp], k[HMaterial::Dpw],
                   k[HMaterial::Pp], k[HMaterial::SigmaF], k[HMaterial::PlaqMove], k[HMaterial::dSS],
                   k[HMaterial::WSS_a], k[HMaterial::WSS_b]);
    } else {
        cards.comment("C DENSIT, INDAMI\n");
        cards.data("card /9-1/", "%10.5f%5d\n", m.GetDensity(), 0);
    }
    if (m_General.INDF == 0 || m_General.INDF == 2) {
        cards.comment("C /9-2/ DATA ABOUT CONDUCTION COEFFICIENT (F10.2)\n");
        cards.comment("C  CONDUC\n");
        cards.data("card /9-2/", "%10.4.2e\n", m.GetConductivity());
        cards.comment("C /9-3/ SPECIFIC HEAT AT CONSTANT PRESSURE (F10.2)\n");
        cards.comment("C   SPECH\n");
        cards.data("card /9-3/", "%10.4.2e\n", m.GetSpecificHeat());
    }
    const double ami = m.GetViscosity();
    if (ami != 0.0 && std::fabs(ami) < 0.000005)
        refuse("The card file cannot be written: the viscosity %g of the fluid material is 0 in the columns "
               "of card "
               "/9-4/.",
               ami);
    cards.comment("C /9-4/ GRAVITY ACCELERATION IN X, Y AND Z DIRECTIONS, DYNAMIC VISCOSITY,\n");
    cards.comment("C THERMAL EXPANSION, REFERENCE TEMPERATURE (6D10.5)\n");
    cards.comment("C      GX,       GY,       GZ,      AMI,     BETA,     TETA0\n");
    cards.data("card /9-4/", "%10.1f%10.1f%10.1f%10.5f\n", 0.0, 0.0, 0.0, ami);
}

void CModelData::CollectFaceNodes(CFluidCards& cards, const StructLoad& load,
                                  CArray<TElemNode, TElemNode&>& list, int& counter) {
    (void)cards;
    INT_PTR index = m_Elements.IndexOf(U(load.m_nEntity));
    if (index < 0)
        refuse("The card file cannot be written: a load names element %d, which is not in the model.",
               load.m_nEntity);
    const HElement& e = m_Elements[index];
    std::vector<int> slots;
    const int face = load.m_nFlags[0];
    if (e.m_nShape == ShapeQuad4 && face >= 3 && face <= 6) {
        slots = {face - 2, face == 6 ? 1 : face - 1};
    } else if (e.m_nShape == ShapeQuad9 && face >= 1 && face <= 4) {
        slots = {face, face == 4 ? 1 : face + 1};
    } else if (e.m_nShape == ShapeBrick21) {
        for (int k = 0; k < 6; ++k)
            if (load.m_nFlags[k])
                slots.insert(slots.end(), kBrickFaces[k], kBrickFaces[k] + 4);
    }
    bool appended = false;
    for (int slot : slots) {
        UINT node = element_node(*this, e, slot);
        bool present = false;
        for (const TElemNode& r : list)
            present = present || r.m_nNode == static_cast<int>(node);
        if (present)
            continue;
        TElemNode r;
        r.m_nElement = e.m_nID;
        r.m_nNode = static_cast<int>(node);
        r.m_nFunction = load.m_nFunction;
        r.m_dValue = load.m_dMoment[0];
        list.Add(r);
        appended = true;
    }
    if (appended)
        ++counter;
}

void CModelData::WriteFluidPrescribedValues(CFluidCards& cards) {
    cards.comment("C /10/ DATA FOR PRESCRIBED VALUES (2I5)\n");
    cards.comment("C NUMZAD, NUMST, NLOADTYPE\n");
    cards.data("card /10/", "%5u%5u%5u\n", U(cards.numzad), U(cards.numst), U(cards.loadTypeOfLast));
    cards.comment("C /10-1/ PRESCRIBED VALUES AT NODES (3I5,F10.3)\n");
    cards.comment("C NNODE, INDPR, ITIMF, VALUE\n");
    cards.text += cards.prescribed;
}

void CModelData::WriteFluidTimeFunctions(CFluidCards& cards) {
    cards.text += time_function_text(cards.functions);
}

void CModelData::WriteFluidSurfaceTractions(CFluidCards& cards) {
    cards.comment("C /13/ DATA ABOUT SURFACE TRACTION (8I10)\n");
    cards.comment("C ELEMENT, NODES OF THE LOADED EDGE (2D) OR FACE (3D), TIME FUNCTION OF THE LOAD\n");
    cards.text += cards.tractions;
}
