// The DACON file over generated worksheets: on a fresh database, companies of one non-cumulative
// configuration, each with 24 months of generated worksheets (the value rows of fichas 06A, 06B, 16A
// and 16B, 30 fields each with three values, and the rows of ficha 30 by CNPJ), stored one statement
// per row. The export runs over 12 months and over 24 months for every company as the command runs
// it; the floor is the export's value rows read whole by one query with the same joins, on the same
// rows in the same run. The run prints the files per second, the 24-month time over the 12-month one
// (the goal: within 2.2, rows found by index) and the export's time over the floor's (within 3).
// Every file is checked to end with a T9 that counts its records.
//
//   escrita_bench_dacon [companies] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "export/federal/uExportacaoDaconMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace DaconBench_ {

using bench::Segundos;

// The configuration, then each company with its worksheets from 201201 to 201312; answers the rows.
long long Prepara(TConexaoBanco& c, int prEmpresas, std::vector<int>& prCodigos) {
  c.ExecSQL("insert into OKA_BASE_TCONFDACON (BDCODCONFDACON, BDDESCDACON, BDTIPOCONFDACON) values (1, 'Real', 1)");
  const char* cQuadros[] = {"06A", "06B", "16A", "16B", "30"};
  for (int q = 0; q < 5; ++q) {
    TTextoSQL w("insert into OKA_BASE_TCONFDACONQ (BDCODQDACON, BDDESCQDACON, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, "
                "BDCODCONFDACON) values (");
    w << q + 1 << ", 'Quadro', ";
    w.Literal(cQuadros[q]) << ", 1, 1, 1)";
    c.ExecSQL(w.Texto());
    for (int f = 1; f <= 30; ++f) {
      TTextoSQL x("insert into OKA_BASE_TCONFDACONFORM (BDCODCONFDACON, BDCODQDACON, BDNUMCAMPODACON, BDNUMITEM) "
                  "values (1, ");
      x << q + 1 << ", " << f << ", " << f << ")";
      c.ExecSQL(x.Texto());
    }
  }
  long long wLinhas = 0;
  TEscopoTransacao t(c);
  for (int e = 1; e <= prEmpresas; ++e) {
    prCodigos.push_back(e);
    TTextoSQL a("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (");
    a << e << ", 'Empresa', '" << 11222333 << "000" << (100 + e % 800) << "')";
    c.ExecSQL(a.Texto());
    TTextoSQL r("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP) values (");
    r << e << ", 201201)";
    c.ExecSQL(r.Texto());
    TTextoSQL p("insert into OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFDACON) values (");
    p << e << ", 201201, 1)";
    c.ExecSQL(p.Texto());
    for (int m = 0; m < 24; ++m) {
      const int wRef = (2012 + m / 12) * 100 + m % 12 + 1;
      for (int q = 1; q <= 4; ++q)
        for (int f = 1; f <= 30; ++f) {
          TTextoSQL v("insert into OKA_EMP_TDACONGERREG (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODQDACON, BDNUMCAMPO, "
                      "BDVALOR, BDVALOR2, BDVALOR3) values (7, ");
          v << e << ", " << wRef << ", " << q << ", " << f << ", " << (1000 + f * 10 + m) << ", " << f << ", " << q << ")";
          c.ExecSQL(v.Texto());
          ++wLinhas;
        }
      for (int k = 0; k < 4; ++k) {
        TTextoSQL v("insert into OKA_EMP_TDACONGERRECEITA (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCNPJPART, "
                    "BDCODQDACON, BDCODREC, BDNUMCAMPO, BDVALOR) values (7, ");
        v << e << ", " << wRef << ", '4455566600017" << k << "', 5, 5952, 5, " << (100 + k) << ")";
        c.ExecSQL(v.Texto());
        ++wLinhas;
      }
    }
  }
  t.Commit();
  return wLinhas;
}

// The export of every company over prMeses months from 201201; answers the files written.
size_t Exporta(const std::vector<int>& prEmpresas, int prMeses, const fs::path& prPasta) {
  TComponent wTela(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados(prEmpresas);
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(EncodeDate(2012, 1, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(prMeses > 12 ? EncodeDate(2013, 12, 31) : EncodeDate(2012, 12, 31));
  auto* wPasta = new TEdit(&wTela);
  wPasta->SetText(prPasta.string());
  auto* x = TExportacaoDaconMGR::CreateMgr(&wTela);
  x->SetCodEmp(wEmp);
  x->SetDataIni(wIni);
  x->SetDataFim(wFim);
  x->SetArquivo(wPasta);
  x->Execute();
  if (!x->GetFalha().empty()) throw Exception(x->GetFalha());
  for (const std::string& a : x->GetArquivosGravados()) {
    std::ifstream f(a, std::ios::binary);
    std::string l, u;
    size_t n = 0;
    while (std::getline(f, l)) {
      u = l;
      ++n;
    }
    char t[8];
    std::snprintf(t, sizeof t, "T9%03zu", n - 2);
    if (u.compare(0, 5, t) != 0) throw Exception("T9 não conta os registros: " + a);
  }
  return x->GetArquivosGravados().size();
}

// The floor: the value rows of the period read whole with the export's joins.
double Piso(TConexaoBanco& c, int prMeses) {
  const auto t0 = std::chrono::steady_clock::now();
  TTextoSQL v("select T.BDCODEMP, T.BDREFERENCIA, T.BDCODPERIODO, T.BDNUMCAMPO, T.BDCODQDACON, T.BDVALOR, T.BDVALOR2, "
              "T.BDVALOR3, F.BDNUMITEM, Q.BDCLASSIFICACAO, T.BDCODREC, T.BDCNPJ from VW_OKA_EMP_TDACONGERUNION T left "
              "join VW_OKA_BASE_TEMPPARGER P on (P.BDCODEMP = T.BDCODEMP) left join OKA_BASE_TCONFDACONQ Q on "
              "(Q.BDCODQDACON = T.BDCODQDACON) left join OKA_BASE_TCONFDACONFORM F on (F.BDCODCONFDACON = "
              "P.BDCODCONFDACON and F.BDCODQDACON = T.BDCODQDACON and F.BDNUMCAMPODACON = T.BDNUMCAMPO) where "
              "T.BDREFERENCIA between 201201 and ");
  v << (prMeses > 12 ? 201312 : 201212);
  const auto r = c.ConsultaSQL(v.Texto());
  std::printf("piso: %zu linhas lidas\n", r.size());
  return Segundos(t0);
}

}  // namespace DaconBench_

int main(int argc, char** argv) {
  using namespace DaconBench_;
  const int wEmpresas = argc > 1 ? std::atoi(argv[1]) : 50;
  return bench::RodaComBanco(
      "escrita_bench_dacon", "escrita-bench-dacon", argc > 2 ? argv[2] : "",
      wEmpresas <= 0 ? "Informe o número de empresas (positivo)." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        TRespondedorRoteiro wDialogos;
        TInstalaRespondedor wInstala(wDialogos);
        auto t0 = std::chrono::steady_clock::now();
        std::vector<int> wCodigos;
        const long long wLinhas = Prepara(wCon, wEmpresas, wCodigos);
        std::printf("%d empresas x 24 meses, %lld linhas de apuração geradas em %.2f s\n", wEmpresas, wLinhas, Segundos(t0));
        t0 = std::chrono::steady_clock::now();
        const size_t w12 = Exporta(wCodigos, 12, wPasta);
        const double t12 = Segundos(t0);
        t0 = std::chrono::steady_clock::now();
        const size_t w24 = Exporta(wCodigos, 24, wPasta);
        const double t24 = Segundos(t0);
        const double p12 = Piso(wCon, 12);
        std::printf("12 meses: %zu arquivos em %.2f s (%.1f arquivos/s)\n", w12, t12, w12 / t12);
        std::printf("24 meses: %zu arquivos em %.2f s (%.1f arquivos/s)\n", w24, t24, w24 / t24);
        std::printf("24 meses / 12 meses: %.2f (meta: até 2,2)\n", t24 / t12);
        std::printf("exportação / piso (12 meses): %.2f (meta: até 3)\n", p12 > 0 ? t12 / p12 : 0.0);
      });
}
