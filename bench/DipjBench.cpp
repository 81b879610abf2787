// The DIPJ over a generated head office with branches: every establishment with an IPI worksheet of
// each month, and a Brisa file whose R23 and R24 blocks hold n lines per establishment (participants
// and products the ranking merges number and cut). The export runs as the command runs it, once with
// blocks of n lines and once with blocks of 2n; the floor is the procedures' fetch alone (every
// procedure the export opens, read whole, for every establishment) in the same run. The floor and
// the export are run once untimed first (procedures prepared, pages in the cache, as the export finds
// them after its first queries), then in turns, k rounds of floor, n run and 2n run; the medians are
// compared, and each median printed with its spread. The run prints the records per second, the
// ratio of the 2n run over the n run (the goal: within 2.5, the merges being indexed), the export's
// time over the floor's and the peak memory.
//
//   escrita_bench_dipj [establishments] [lines per block] [database file] [rounds]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "export/dipj/uExportacaoDIPJDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace DipjBench_ {

using bench::Segundos;

std::string Cnpj(int prEstab) {
  char w[32];
  std::snprintf(w, sizeof w, "11222333%04d00", prEstab + 1);
  return w;
}
std::string Valor14(long long v) {
  char w[32];
  std::snprintf(w, sizeof w, "%014lld", v);
  return w;
}
std::string Preenche(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

void Prepara(TConexaoBanco& c, int prEstab) {
  for (int e = 0; e < prEstab; ++e) {
    TTextoSQL s("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF, BDCODCID) values (");
    s << 100 + e << ", 'Estabelecimento', ";
    s.Literal(Cnpj(e)) << ", ";
    if (e == 0)
      s << "null";
    else
      s << 100;
    s << ", 24, 4205407)";
    c.ExecSQL(s.Texto());
    for (int m = 1; m <= 12; ++m) {
      TTextoSQL g("insert into OKA_EMP_TIPIGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA) values (");
      g << 100 + e << ", 1, " << 202400 + m << ")";
      c.ExecSQL(g.Texto());
      TTextoSQL r("insert into OKA_EMP_TIPIGERREG (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDNUMCAMPO, BDCODQIPI, BDVALOR) values (");
      r << 100 + e << ", 1, " << 202400 + m << ", 2, 1, 1500)";
      c.ExecSQL(r.Texto());
    }
  }
}

void EscreveBrisa(const fs::path& prArq, int prEstab, int prLinhas) {
  std::ofstream f(prArq, std::ios::binary);
  f << Preenche("DIPJ", 32) << "\r\n" << Preenche("R01 0000" + Cnpj(0), 128) << "\r\n";
  for (int e = 0; e < prEstab; ++e) {
    const std::string wEstab = Cnpj(e).substr(8, 6);
    for (int i = 0; i < prLinhas; ++i) {
      char p[16];
      std::snprintf(p, sizeof p, "%011d", 10000000 + i);
      f << Preenche("R23 0101" + Cnpj(0) + "10" + wEstab + p + Valor14(100 + i) + "0", 70) << "\r\n";
    }
    for (int i = 0; i < prLinhas; ++i) {
      char n[16];
      std::snprintf(n, sizeof n, "%08d", 10000000 + i);
      f << Preenche("R24 0001" + Cnpj(0) + "10" + wEstab + n + "   " + Preenche("Produto " + std::to_string(i), 55) +
                        Valor14(100 + i) + "0" + Preenche("", 20) + Preenche(std::to_string(i), 20),
                    151)
        << "\r\n";
    }
  }
}

struct TRodada {
  double Segundos = 0;
  size_t Registros = 0;
};

TRodada Exporta(const fs::path& prPasta, const fs::path& prBrisa, int prEstab) {
  TComponent wTela(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetValor(100);
  auto* wEdPasta = new TEdit(&wTela);
  wEdPasta->SetText(prPasta.string());
  auto* wLista = new TInconsistencias_KVT(&wTela);
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(EncodeDate(2024, 1, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(EncodeDate(2024, 12, 31));
  auto* wBrisa = new TEdit(&wTela);
  wBrisa->SetText(prBrisa.string());
  auto* wForma = new TComboBox_Loockup_Padrao_KVT(&wTela);
  wForma->AddItemChave("1", Variant(static_cast<int64_t>(1)));
  wForma->SetKeyValue(Variant(static_cast<int64_t>(1)));
  auto* wVlr = new TCheckBox(&wTela);
  wVlr->SetChecked(true);
  TComponentesDIPJ wComp;
  auto* x = TExportacaoDIPJMGR::CreateMgr(&wTela);
  x->SetCodEmp(wEmp);
  x->SetArquivo(wEdPasta);
  x->SetInconsistencias(wLista);
  x->SetEditDataIni(wIni);
  x->SetEditDataFim(wFim);
  x->SetEditFormaTributacao(wForma);
  x->ckVlrApuracao = wVlr;
  x->EdArquivoBrisa = wBrisa;
  for (int e = 0; e < prEstab; ++e) x->ListaEmpresasMatrizFilias.push_back(std::to_string(100 + e));
  wComp.Liga(*x, 2024);
  const auto t0 = std::chrono::steady_clock::now();
  x->Execute();
  TRodada w;
  w.Segundos = Segundos(t0);
  if (!x->GetSalvo()) throw Exception("A DIPJ não foi gravada.");
  w.Registros = x->GetArquivoExportar()->size();
  return w;
}

// The procedures the export opens, read whole for every establishment.
double Piso(TConexaoBanco& c, int prEstab) {
  const auto t0 = std::chrono::steady_clock::now();
  long long n = 0;
  const auto Le = [&](const std::string& s) { c.PercorreSQL(s, [&](const std::vector<Variant>&) { ++n; }); };
  Le("select * from OKA_SP_EXP_DIPJ_REG1_3('temp.bdcodemp in (100)', 202401, 202412, 202412)");
  Le("select * from OKA_SP_EXP_DIPJ_REG1_18('temp.bdcodemp in (100)', 202401, 202412, 202412)");
  for (int e = 0; e < prEstab; ++e) {
    const std::string k = std::to_string(100 + e), m = "'" + Cnpj(0) + "'";
    Le("select * from OKA_SP_EXP_DIPJ_REG19('temp.BDCODEMP = " + k + "', " + m + ")");
    Le("select * from OKA_SP_EXP_DIPJ_REG20('temp.BDCODEMP = " + k + "', " + m + ", 202401, 202412, 202412)");
    for (const char* p : {"21", "22"})
      Le(std::string("select * from OKA_SP_EXP_DIPJ_REG") + p + "('t.BDCODEMP = " + k + "', " + m +
         ", '2024-01-01', '2024-12-31', 202412)");
    for (const char* p : {"23", "24", "25", "26"})
      Le(std::string("select * from OKA_SP_EXP_DIPJ_REG") + p + "('t.BDCODEMP = " + k + "', " + m +
         ", '2024-01-01', '2024-12-31', 202412, 'TRUE')");
    Le("select * from OKA_SP_EXP_DIPJ_REG54('temp.BDCODEMP = " + k + "', " + m + ", 202412, 202401, 202412)");
  }
  Le("select * from OKA_SP_EXP_DIPJ_REG60_61A('temp.bdcodemp in (100)', '2024-01-01', '2024-12-31', 202412, 1058)");
  return Segundos(t0);
}

// The median of a round's times, and their spread as "min–max".
struct TMedida {
  std::vector<double> Tempos;
  double Mediana() const {
    std::vector<double> v = Tempos;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  std::string Faixa() const {
    char w[64];
    std::snprintf(w, sizeof w, "%.3f–%.3f", *std::min_element(Tempos.begin(), Tempos.end()),
                  *std::max_element(Tempos.begin(), Tempos.end()));
    return w;
  }
};

}  // namespace DipjBench_

int main(int argc, char** argv) {
  using namespace DipjBench_;
  const int wEstab = argc > 1 ? std::atoi(argv[1]) : 20;
  const int wLinhas = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int wRodadas = argc > 4 ? std::atoi(argv[4]) : 5;
  return bench::RodaComBanco(
      "escrita_bench_dipj", "escrita-bench-dipj", argc > 3 ? argv[3] : "",
      wEstab <= 0 || wLinhas <= 0 || wRodadas <= 0 ? "Informe estabelecimentos, linhas por bloco e rodadas (positivos)."
                                                    : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        TRespondedorRoteiro wDialogos;
        TInstalaRespondedor wInstala(wDialogos);
        Prepara(wCon, wEstab);
        const fs::path b1 = wPasta / "brisa1.srf", b2 = wPasta / "brisa2.srf";
        EscreveBrisa(b1, wEstab, wLinhas);
        EscreveBrisa(b2, wEstab, 2 * wLinhas);
        // Untimed first pass of both.
        Piso(wCon, wEstab);
        Exporta(wPasta, b1, wEstab);
        TMedida wPiso, wN, w2N;
        TRodada r1, r2;
        for (int k = 0; k < wRodadas; ++k) {
          wPiso.Tempos.push_back(Piso(wCon, wEstab));
          r1 = Exporta(wPasta, b1, wEstab);
          wN.Tempos.push_back(r1.Segundos);
          r2 = Exporta(wPasta, b2, wEstab);
          w2N.Tempos.push_back(r2.Segundos);
        }
        const double t1 = wN.Mediana(), t2 = w2N.Mediana(), tp = wPiso.Mediana();
        std::printf("%d estabelecimentos, %d rodadas (medianas; faixa entre parênteses)\n", wEstab, wRodadas);
        std::printf("blocos de %d linhas: %zu registros em %.3f s (%s) (%.0f registros/s)\n", wLinhas, r1.Registros, t1,
                    wN.Faixa().c_str(), r1.Registros / std::max(t1, 1e-9));
        std::printf("blocos de %d linhas: %zu registros em %.3f s (%s) (%.0f registros/s)\n", 2 * wLinhas, r2.Registros,
                    t2, w2N.Faixa().c_str(), r2.Registros / std::max(t2, 1e-9));
        std::printf("razão blocos 2n / n: %.2f (meta: até 2.5)\n", t2 / std::max(t1, 1e-9));
        std::printf("piso (procedimentos lidos): %.3f s (%s); razão exportação / piso: %.2f (meta: até 3)\n", tp,
                    wPiso.Faixa().c_str(), t1 / std::max(tp, 1e-9));
        std::printf("pico de memória: %.1f MB\n", bench::PicoMB());
      });
}
