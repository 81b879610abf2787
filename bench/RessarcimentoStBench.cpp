// The ICMS-ST reimbursement over generated months: on a fresh database, companies of Santa Catarina
// receive in every month purchases with ICMS-ST and sales of the same products (stored one statement
// per row), companies of São Paulo their CAT 42 balances and movements, companies of Paraná the
// default ADRC-ST plan. The SC companies' months are assessed by the DRCST as the host runs it, then
// every company's files written by the state-dispatching export. The run prints the assessed months
// and the files per second, the memory, and the floor of the export: the rows the export procedures
// read (summary, registers 2110 and 2130 with the products, CAT 42 balances and movements) read whole
// by one query per company in the same run; the export's time over the floor's is printed as the
// ratio (the goal: within 3, that is a ratio of 0.33 or more).
//
//   escrita_bench_ressarcimento_st [companies per state] [months] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "export/st_reimbursement/uExportacaoDRCSTDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace RessarcimentoStBench_ {

using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

constexpr int cSC = 1000, cSP = 2000, cPR = 3000;
constexpr int cProdutos = 10;

int Referencia(int prMes) { return 202400 + prMes; }

void Prepara(TConexaoBanco& c, int prEmpresas, int prMeses) {
  for (const char* u : {"SC", "SP", "PR"}) {
    TTextoSQL w("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (");
    w << (std::string(u) == "SC" ? 4205407 : std::string(u) == "SP" ? 3550308 : 4106902) << ", ";
    w.Literal(std::string("Cidade ") + u) << ", (select BDCODUF from TUF where BDSIGLAUF = ";
    w.Literal(u) << "))";
    c.ExecSQL(w.Texto());
  }
  c.ExecSQL("update or insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (1, 'Fornecedor', "
            "'22.333.444/0001-90')");
  c.ExecSQL("update or insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (2, 'Consumidor', '123.456.789-09')");
  c.ExecSQL("insert into OKA_BASE_TPLACONFADRCST (BDCODPLANOCONFADRCST, BDDESCRICAO, BDPLANOPADRAO, BDA11, BDA12, "
            "BDA13, BDA14) values (1, 'Padrão', 'TRUE', 1, 0, 1, 0)");
  int wChave = 0;
  for (int e = 0; e < prEmpresas; ++e)
    for (int wBase : {cSC, cSP, cPR}) {
      const int wEmp = wBase + e;
      TTextoSQL t("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID) values (");
      t << wEmp << ", 'Empresa', '12.345.678/0001-95', "
        << (wBase == cSC ? 4205407 : wBase == cSP ? 3550308 : 4106902) << ")";
      c.ExecSQL(t.Texto());
      for (int m = 1; m <= prMeses; ++m) {
        const int wRef = Referencia(m);
        if (wBase == cSP) {
          for (int p = 1; p <= cProdutos; ++p) {
            TTextoSQL b("insert into OKA_EMP_TDRCSTSP_1050 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDCODTIPO, "
                        "BDQTDE_INICIAL, BDVL_TOT_INICIAL, BDQTDE_FINAL, BDVL_TOT_FINAL) values (");
            b << wEmp << ", " << wRef << ", " << p << ", 0, 10, 1000, 6, 600)";
            c.ExecSQL(b.Texto());
            for (int o = 1; o <= 5; ++o) {
              TTextoSQL v("insert into OKA_EMP_TDRCSTSP_1100 (BDCODEMP, BDREFERENCIA, BDCODPROD, BDORDEM, BDCODMOV, "
                          "BDQTD, BDVL_CONFRONTO) values (");
              v << wEmp << ", " << wRef << ", " << p << ", " << o << ", " << (o == 1 ? 1 : 3) << ", 2, 180)";
              c.ExecSQL(v.Texto());
            }
          }
        }
        if (wBase != cSC) continue;
        // One purchase and two sales per product, one line each.
        for (int p = 1; p <= cProdutos; ++p)
          for (const char* l : {"ENT", "SAI", "SAI"}) {
            const bool wSaida = std::string(l) == "SAI";
            ++wChave;
            TTextoSQL h("insert into ");
            h.Identificador(std::string("OKA_EMP_TMOV") + l)
                << " (BDCODEMP, BDCHAVE, BDCODTER, BDNUMDOCINI, BDMODELO, BDREFLAN, BDDATAEMISSAO) values (" << wEmp
                << ", " << wChave << ", " << (wSaida ? 2 : 1) << ", " << wChave << ", 55, " << wRef << ", ";
            h.Data(EncodeDate(2024, m, 5));
            h << ")";
            c.ExecSQL(h.Texto());
            TTextoSQL i("insert into ");
            i.Identificador(std::string("OKA_EMP_TMOV") + l + "ITENS")
                << " (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values (" << wEmp << ", " << wChave << ", 1, "
                << (wSaida ? 5405000 : 1403000) << ", 1000)";
            c.ExecSQL(i.Texto());
            TTextoSQL r("insert into ");
            r.Identificador(std::string("OKA_EMP_TMOVPRO") + l)
                << " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM, BDVLRITEM, BDBCST, BDVLRST) values ("
                << wEmp << ", " << wChave << ", 1, 1, " << p << ", " << (wSaida ? 3 : 10) << ", "
                << (wSaida ? Currency(290) : Currency(800)) << ", " << (wSaida ? Currency(0) : Currency(1000)) << ", "
                << (wSaida ? Currency(0) : Currency(36)) << ")";
            c.ExecSQL(r.Texto());
          }
      }
    }
}

// The rows the export procedures read for company prEmp, read whole.
size_t LePiso(TConexaoBanco& c, int prEmp, int prRefIni, int prRefFim) {
  size_t w = 0;
  auto Le = [&](const TTextoSQL& s) { c.PercorreSQL(s.Texto(), [&](const std::vector<Variant>& l) { w += l.size(); }); };
  TTextoSQL r("select * from OKA_EMP_TDRCST_RESUMO where BDCODEMP = ");
  r << prEmp << " and BDREFERENCIA between " << prRefIni << " and " << prRefFim;
  Le(r);
  TTextoSQL p("select D.*, V.BDCODSAIDA, V.BDDESCPROD from OKA_EMP_TDRCST_2110 D left join TCADPRO_VINC V on "
              "(V.BDCODEMP = D.BDCODEMP and V.BDCODPROD = cast(D.BDCODPROD as varchar(60))) where D.BDCODEMP = ");
  p << prEmp << " and D.BDREFERENCIA between " << prRefIni << " and " << prRefFim;
  Le(p);
  TTextoSQL e("select D.*, V.BDCODSAIDA from OKA_EMP_TDRCST_2130 D left join TCADPRO_VINC V on (V.BDCODEMP = "
              "D.BDCODEMP and V.BDCODPROD = cast(D.BDCODPROD as varchar(60))) where D.BDCODEMP = ");
  e << prEmp << " and D.BDREFERENCIA between " << prRefIni << " and " << prRefFim;
  Le(e);
  TTextoSQL b("select * from OKA_EMP_TDRCSTSP_1050 where BDCODEMP = ");
  b << prEmp << " and BDREFERENCIA between " << prRefIni << " and " << prRefFim;
  Le(b);
  TTextoSQL m("select * from OKA_EMP_TDRCSTSP_1100 where BDCODEMP = ");
  m << prEmp << " and BDREFERENCIA between " << prRefIni << " and " << prRefFim;
  Le(m);
  return w;
}

// The screen's company and date edits.
struct TTela {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT* Empresas = new TEdit_Codigo_Search_KVT(&Dono);
  TEdit_Date_Padrao_KVT* Inicio = new TEdit_Date_Padrao_KVT(&Dono);
  TEdit_Date_Padrao_KVT* Fim = new TEdit_Date_Padrao_KVT(&Dono);
  TTela(const std::vector<int>& prEmpresas, int prMeses) {
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(prEmpresas);
    Inicio->SetData(EncodeDate(2024, 1, 1));
    Fim->SetData(EndOfTheMonth(EncodeDate(2024, prMeses, 1)));
  }
};

}  // namespace RessarcimentoStBench_

int main(int argc, char** argv) {
  using namespace RessarcimentoStBench_;
  const int wEmpresas = argc > 1 ? std::atoi(argv[1]) : 20;
  const int wMeses = argc > 2 ? std::atoi(argv[2]) : 3;
  return bench::RodaComBanco(
      "escrita_bench_ressarcimento_st", "escrita-bench-ressarcimento-st", argc > 3 ? argv[3] : "",
      wEmpresas <= 0 || wMeses <= 0 || wMeses > 12 ? "Informe o número de empresas por estado (positivo) e de meses (1 a 12)."
                                                   : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
    TRespondedorRoteiro wDialogos;
    wDialogos.SetOkAutomatico(true);
    TInstalaRespondedor wInstala(wDialogos);
    TPackagesUtil::RegistraTela("TfrConsulta_TreeView_Apuracao_DRCST", [](const TPedidoTela&) {});
    auto t0 = std::chrono::steady_clock::now();
    Prepara(wCon, wEmpresas, wMeses);
    std::printf("%d empresas por estado x %d meses gerados em %.2f s\n", wEmpresas, wMeses, Segundos(t0));
    const double wBase = MemoriaMB();

    std::vector<int> wSC, wTodas;
    for (int e = 0; e < wEmpresas; ++e) {
      wSC.push_back(cSC + e);
      for (int b : {cSC, cSP, cPR}) wTodas.push_back(b + e);
    }
    t0 = std::chrono::steady_clock::now();
    {
      TTela t(wSC, wMeses);
      auto* m = TOKA_EMP_TDRCSTGERMGR::CreateMgr(&t.Dono, true);
      m->SetEditCODEMP(t.Empresas);
      m->SetEditDataInicio(t.Inicio);
      m->SetEditDataFim(t.Fim);
      m->NovaSessao();
      m->InsertEmpresas();
      m->ExecutaApuracao();
    }
    const double wSegApuracao = Segundos(t0);
    const long long wApurados = wCon.ValorSQL("select count(*) from OKA_EMP_TDRCST_RESUMO").AsInt64Def();
    if (wApurados != static_cast<long long>(wEmpresas) * wMeses)
      throw Exception("DRCST: " + std::to_string(wApurados) + " meses apurados de " + std::to_string(wEmpresas * wMeses));
    std::printf("apuração do DRCST: %lld meses em %.2f s, %.1f meses/s\n", wApurados, wSegApuracao,
                wApurados / (wSegApuracao > 0 ? wSegApuracao : 1e-9));

    t0 = std::chrono::steady_clock::now();
    size_t wLidos = 0;
    for (int e : wTodas) wLidos += LePiso(wCon, e, Referencia(1), Referencia(wMeses));
    const double wSegPiso = Segundos(t0);
    if (wLidos == 0) throw Exception("O piso não leu nada.");

    t0 = std::chrono::steady_clock::now();
    TTela t(wTodas, wMeses);
    auto* x = TExportacaoDRCSTDBMGR::CreateMgr(&t.Dono);
    auto* p = new TEdit(&t.Dono);
    p->SetText(wPasta.string());
    x->SetCodEmp(t.Empresas);
    x->SetDataIni(t.Inicio);
    x->SetDataFim(t.Fim);
    x->SetArquivo(p);
    x->SetInconsistencias(new TInconsistencias_KVT(&t.Dono));
    x->Execute();
    const double wSegExportacao = Segundos(t0);
    const size_t wEsperados = static_cast<size_t>(wEmpresas) * (2 + wMeses);
    if (!x->GetErro().empty() || x->GetArquivosGravados().size() != wEsperados)
      throw Exception("Arquivos gravados: " + std::to_string(x->GetArquivosGravados().size()) + " de " +
                      std::to_string(wEsperados) + (x->GetErro().empty() ? "" : "; " + x->GetErro()));
    std::printf("exportação: %zu arquivos em %.2f s, %.1f arquivos/s\n", wEsperados, wSegExportacao,
                wEsperados / (wSegExportacao > 0 ? wSegExportacao : 1e-9));
    std::printf("  piso (as linhas que os procedimentos leem, lidas inteiras por empresa): %.2f s; exportação / piso: "
                "%.2f vezes o tempo (meta: até 3)\n",
                wSegPiso, wSegPiso > 0 ? wSegExportacao / wSegPiso : 0.0);
    bench::ImprimeRazao("exportação", 1.0 / (wSegExportacao > 0 ? wSegExportacao : 1e-9),
                        1.0 / (wSegPiso > 0 ? wSegPiso : 1e-9));
    std::printf("memória: %.1f MB antes da apuração, pico %.1f MB\n", wBase, PicoMB());
    TPackagesUtil::RemoveTela("TfrConsulta_TreeView_Apuracao_DRCST");
      });
}
