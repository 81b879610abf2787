// The DeSTDA over generated Simples Nacional companies: on a fresh database, companies of São Paulo
// that are ST substitutes in Rio de Janeiro, each with its parameters, responsible partner and, every
// month, purchases with rate differentials (CFOP 2.556 and 2.551) and sales with ST to Rio de
// Janeiro, stored in a few set statements per company. The export of every company and month runs
// as the command runs it; the floor is the collection queries alone (the company's registry at the
// month and the statements of block G), read whole for the same company-months in the same run. The
// run prints the files, the company-months per second and the export's time over the floor's (the
// goal: within 2). Every file is checked to end with a 9999 that counts its lines.
//
//   escrita_bench_destda [companies] [months] [documents per company and month] [database file]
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
#include "export/destda/uExportacaoDeSTDADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace DeSTDABench_ {

using bench::PicoMB;
using bench::Segundos;

// The registries, then each company with its months' documents; answers the documents stored.
long long Prepara(TConexaoBanco& c, int prEmpresas, int prMeses, int prDocs, std::vector<int>& prCodigos) {
  c.ExecSQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3550308, 'São Paulo', "
            "(select BDCODUF from TUF where BDSIGLAUF = 'SP'), 3550308) matching (BDCODCID)");
  c.ExecSQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3304557, 'Rio de Janeiro', "
            "(select BDCODUF from TUF where BDSIGLAUF = 'RJ'), 3304557) matching (BDCODCID)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) values (501, 'Fornecedor', "
            "'55.666.777/0001-63', 3550308)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) values (502, 'Cliente RJ', "
            "'33.444.555/0001-81', 3304557)");
  long long wDocs = 0;
  for (int e = 0; e < prEmpresas; ++e) {
    const int wEmp = 100 + e;
    prCodigos.push_back(wEmp);
    TTextoSQL t("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (");
    t << wEmp << ", 'Comércio', '11.222.333/0001-81', '110.042.490.114', 3550308)";
    c.ExecSQL(t.Texto());
    TTextoSQL s("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (");
    s << wEmp << ", 1, '529.982.247-25')";
    c.ExecSQL(s.Texto());
    TTextoSQL r("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, "
                "BDQUALISPEDSOC) values (");
    r << wEmp << ", 1, 201801, 'Sócio', 'TRUE', 205)";
    c.ExecSQL(r.Texto());
    TTextoSQL p("insert into OKA_INT_TDESTDA (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXIGESCRIICMS) values (");
    p << wEmp << ", 1, 202001, 1)";
    c.ExecSQL(p.Texto());
    TTextoSQL u("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (");
    u << wEmp << ", (select BDCODUF from TUF where BDSIGLAUF = 'RJ'), '99.123.45-6')";
    c.ExecSQL(u.Texto());
    // Each month: prDocs purchases with two items of differential and prDocs sales with ST.
    TTextoSQL b("execute block as declare m integer = 0; declare d integer; declare k integer; declare dt date; begin "
                "while (m < ");
    b << prMeses << ") do begin d = 0; while (d < " << prDocs
      << ") do begin dt = dateadd(m month to date '2024-01-05'); k = m * 100000 + d * 2 + 1; "
         "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDDATAEMISSAO, BDDATAENTRADAENT) values ("
      << wEmp
      << ", :k, 501, :dt, :dt); "
         "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values ("
      << wEmp << ", :k, 1, 2556000, 1000); insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, "
                 "BDVLRCONTAB) values ("
      << wEmp
      << ", :k, 2, 2551000, 500); "
         "insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, BDVLRDIFENTALIQ) values ("
      << wEmp << ", :k, 1, 1, 100); insert into OKA_EMP_TMOVENTDIFALIQ (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMDIFALIQ, "
                 "BDVLRDIFENTALIQ) values ("
      << wEmp
      << ", :k, 2, 1, 50); "
         "insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDDATAEMISSAO, BDEMITENTE) values ("
      << wEmp
      << ", :k + 1, 502, :dt, 0); "
         "insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDVLRST) values ("
      << wEmp << ", :k + 1, 1, 6403000, 3000, 123.45); d = d + 1; end m = m + 1; end end";
    c.ExecSQL(b.Texto());
    wDocs += 2LL * prMeses * prDocs;
  }
  return wDocs;
}

}  // namespace DeSTDABench_

int main(int argc, char** argv) {
  using namespace DeSTDABench_;
  const int wEmpresas = argc > 1 ? std::atoi(argv[1]) : 100;
  const int wMeses = argc > 2 ? std::atoi(argv[2]) : 12;
  const int wDocs = argc > 3 ? std::atoi(argv[3]) : 20;
  return bench::RodaComBanco(
      "escrita_bench_destda", "escrita-bench-destda", argc > 4 ? argv[4] : "",
      wEmpresas <= 0 || wMeses <= 0 || wMeses > 12 || wDocs <= 0
          ? "Informe empresas (positivo), meses (1 a 12) e documentos (positivo)."
          : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        TRespondedorRoteiro wDialogos;
        TInstalaRespondedor wInstala(wDialogos);
        auto t0 = std::chrono::steady_clock::now();
        std::vector<int> wCodigos;
        const long long wGravados = Prepara(wCon, wEmpresas, wMeses, wDocs, wCodigos);
        std::printf("%d empresas x %d meses, %lld documentos gerados em %.2f s\n", wEmpresas, wMeses, wGravados,
                    Segundos(t0));
        const TDateTime wIni = EncodeDate(2024, 1, 1);
        const TDateTime wFim = RefToLastDay(IncRef(202401, wMeses - 1));

        // The floor: the registry at the month and the block's statements, read whole.
        t0 = std::chrono::steady_clock::now();
        long long wLidas = 0;
        {
          TComponent wDono(nullptr);
          auto* d = new destda::TDaoAgregadoDeSTDA(&wDono);
          for (int e : wCodigos)
            for (int m = 0; m < wMeses; ++m) {
              d->FCodEmp = e;
              d->FDataIni = RefToFirstDay(IncRef(202401, m));
              d->FDataFim = RefToLastDay(IncRef(202401, m));
              TTextoSQL s("SELECT * FROM SP_CONSULTAEMPRESAS_SIS(");
              s << DateToRef(d->FDataFim) << "," << e << ",null)";
              for (const TTextoSQL& q : {s, destda::TBlocoG::SQLG605(*d), destda::TBlocoG::SQLG615(*d),
                                         destda::TBlocoG::SQLG625Saidas(*d, "6"), destda::TBlocoG::SQLG625Entradas(*d)})
                wCon.PercorreSQL(q.Texto(), [&](const std::vector<Variant>&) { ++wLidas; });
            }
        }
        const double wSegPiso = Segundos(t0);
        if (wLidas == 0) throw Exception("O piso não leu nada.");

        TComponent wTela(nullptr);
        auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
        wEmp->SetMultiplaSelecao(true);
        wEmp->SetSelecionados(wCodigos);
        auto* wEdIni = new TEdit_Date_Padrao_KVT(&wTela);
        wEdIni->SetData(wIni);
        auto* wEdFim = new TEdit_Date_Padrao_KVT(&wTela);
        wEdFim->SetData(wFim);
        auto* wEdPasta = new TEdit(&wTela);
        wEdPasta->SetText(wPasta.string());
        auto* wDifal = new TCheckBox(&wTela);
        wDifal->SetChecked(true);
        auto* x = destda::TExportacaoDeSTDADBMGR::CreateMgr(&wTela);
        x->SetCodEmp(wEmp);
        x->SetDataIni(wEdIni);
        x->SetDataFim(wEdFim);
        x->SetArquivo(wEdPasta);
        x->SetExpDifal(wDifal);
        x->SetInconsistencia(new TInconsistencias_KVT(&wTela));
        t0 = std::chrono::steady_clock::now();
        x->Execute();
        const double wSegExportacao = Segundos(t0);
        const int wEsperados = wEmpresas * wMeses;
        if (static_cast<int>(x->GetArquivosGravados().size()) != wEsperados)
          throw Exception("Arquivos gravados: " + std::to_string(x->GetArquivosGravados().size()) + " de " +
                          std::to_string(wEsperados) + (x->GetFalha().empty() ? "" : " (" + x->GetFalha() + ")"));
        for (const std::string& a : x->GetArquivosGravados()) {
          std::ifstream f(a, std::ios::binary);
          std::string l, wUltima;
          int n = 0;
          while (std::getline(f, l)) {
            ++n;
            wUltima = l;
          }
          if (wUltima != "|9999|" + std::to_string(n) + "|\r") throw Exception(a + ": 9999 não conta as linhas");
        }
        std::printf("exportação: %d arquivos em %.2f s, %.1f empresas-mês/s\n", wEsperados, wSegExportacao,
                    wEsperados / (wSegExportacao > 0 ? wSegExportacao : 1e-9));
        std::printf("  piso (as consultas da coleta lidas inteiras, %lld linhas): %.2f s; exportação / piso: %.2f vezes "
                    "o tempo (meta: 2)\n",
                    wLidas, wSegPiso, wSegPiso > 0 ? wSegExportacao / wSegPiso : 0.0);
        bench::ImprimeRazao("exportação", 1.0 / (wSegExportacao > 0 ? wSegExportacao : 1e-9),
                            1.0 / (wSegPiso > 0 ? wSegPiso : 1e-9));
        std::printf("memória: pico %.1f MB\n", PicoMB());
      });
}
