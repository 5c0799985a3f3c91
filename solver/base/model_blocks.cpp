#include "solver/base/model_blocks.h"

#include "solver/base/run_stop.h"

#include <algorithm>

namespace vykf {

void SAVBLK(std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            std::span<const std::int32_t, im::kWords> ivalues, std::span<const double, rm::kWords> rvalues) {
    std::copy(ivalues.begin(), ivalues.end(), IMODEL.begin());
    std::copy(rvalues.begin(), rvalues.end(), RMODEL.begin());
}

void DATCHK(Run& run, std::int32_t IREST, int IUNIT, std::int32_t ILANG) {
    if (IREST != 0)
        return;
    if (ILANG == 1)
        run.out(IUNIT).write("(/,/,11X,A,/,11X,A,/,/)", "ZAVRSENA JE KONTROLA ULAZNIH PODATAKA",
                             "ZA PRORACUN JE POTREBNO STAVITI IREST=1");
    else
        run.out(IUNIT).write("(/,/,11X,A,/,11X,A,/,/)", "The control for input data is finished",
                             "If you want CFD analysis you must input IREST=1");
    stop_run(StopKind::DataCheck);
}

void CHTOHD(std::span<std::int32_t> HEADNG, std::string_view TEXT) {
    for (int i = 0; i < kHeadingLength; ++i)
        HEADNG[i] = i < static_cast<int>(TEXT.size()) ? static_cast<unsigned char>(TEXT[i]) : ' ';
}

void HDTOCH(std::span<const std::int32_t> HEADNG, std::string& TEXT) {
    if (TEXT.size() < static_cast<std::size_t>(kHeadingLength))
        TEXT.resize(kHeadingLength, ' ');
    for (int i = 0; i < kHeadingLength; ++i)
        TEXT[i] = static_cast<char>(HEADNG[i] & 0xFF);
}

} // namespace vykf
