#include "solver/linalg/sparse_assembler.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace vykf {

void sparse_init(Run& run, int ISYM) {
    run.units.console() << "Initializing Sparse Assembler...\n";
    run.sparse_entries.clear();
    run.sparse_isym = ISYM;
}

void sparse_add_element(Run& run, int N, std::span<const int> LM, std::span<const double> S) {
    auto& set = run.sparse_entries;
    const bool upper_only = run.sparse_isym != 0;
    for (int i = 0; i < N; ++i) {
        const int col = LM[i];
        if (col <= 0)
            continue;
        const double* s_col = S.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(N);
        for (int j = upper_only ? i : 0; j < N; ++j) {
            const int row = LM[j];
            const double v = s_col[j];
            if (row <= 0 || v == 0.0)
                continue;
            auto [it, inserted] = set.try_emplace({row, col}, v);
            if (!inserted) {
                it->second += v;
                if (it->second == 0.0)
                    set.erase(it);
            }
        }
    }
}

void sparse_count(Run& run, int& NZ) {
    NZ = static_cast<int>(run.sparse_entries.size());
}

namespace {

void put_le(char* p, std::uint64_t v, int bytes) {
    for (int b = 0; b < bytes; ++b)
        p[b] = static_cast<char>((v >> (8 * b)) & 0xff);
}

} // namespace

void sparse_write(Run& run) {
    const std::string name(kSparseFile);
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    if (!file) {
        run.units.console() << "Cannot open " << name << " file for writing!\n";
        run.units.console().flush();
        stop_run("Cannot create the sparse matrix scratch file \"" + name + "\"");
    }
    // The records go out in blocks, so a large matrix needs no second copy in memory.
    constexpr std::size_t record = 16;
    constexpr std::size_t block_records = 4096;
    std::vector<char> block(record * block_records);
    std::size_t used = 0;
    for (const auto& [key, value] : run.sparse_entries) {
        char* p = block.data() + used;
        put_le(p, static_cast<std::uint32_t>(key.first), 4);
        put_le(p + 4, static_cast<std::uint32_t>(key.second), 4);
        put_le(p + 8, std::bit_cast<std::uint64_t>(value), 8);
        used += record;
        if (used == block.size()) {
            file.write(block.data(), static_cast<std::streamsize>(used));
            used = 0;
        }
    }
    file.write(block.data(), static_cast<std::streamsize>(used));
    file.close();
    if (!file) {
        run.units.console() << "Cannot write " << name << " file!\n";
        run.units.console().flush();
        stop_run("Error writing the sparse matrix scratch file \"" + name + "\"");
    }
}

void sparse_kill(Run& run) {
    run.units.console() << "Killing Sparse Assembler...\n";
    run.sparse_entries.clear();
}

std::vector<SparseEntry> sparse_entries(const Run& run) {
    std::vector<SparseEntry> out;
    out.reserve(run.sparse_entries.size());
    for (const auto& [key, value] : run.sparse_entries)
        out.push_back({key.second, key.first, value});
    return out;
}

} // namespace vykf
