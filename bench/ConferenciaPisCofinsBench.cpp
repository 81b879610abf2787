// The PIS/COFINS conference over a generated month: on a fresh database a company with 100 products
// receives incoming notes of ten product lines each (PIS and COFINS of CST 50), stored in one
// statement; the conference model then runs as the report screen runs it (every kind and every
// totals box checked). The run prints its time and the product lines per second, and the floor: the
// same product lines read by one streamed SELECT with the conference's joins (the session rows,
// items, product lines, the CST and nature tables and the product's NCM), every column read, in the
// same run; the floor's seconds over the conference's is printed as the ratio.
//
//   escrita_bench_conferencia_pis_cofins [product lines] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchComum.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "reports/conference/uSQLRelConfValoresPISCofins.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ConferenciaPisCofinsBench_ {

using bench::Segundos;

void PreparaEmpresa(TConexaoBanco& c) {
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF) values (1, 'Empresa', "
            "'11.222.333/0001-81', 26)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Fornecedor', '11.444.777/0001-61')");
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= 100) do begin "
            "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDNCMPROD) values "
            "(1, :i, 'Produto ' || :i, 'P' || :i, '220210' || lpad(mod(:i, 10), 2, '0')); i = i + 1; end end");
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&wDono, true);
  m->getSelect_Edit(1, 1);
  m->Append();
  m->SetCODEMP(1);
  m->SetCODIGO(1);
  m->SetREFERENCIA(202401);
  m->SetINCTRIB(2);
  m->SetCODCRIT(3);
  m->Post();
}

void PreparaMes(TConexaoBanco& c, int prLinhas) {
  const int wNotas = (prLinhas + 9) / 10;
  c.ExecSQL("execute block as declare i integer = 0; declare k integer; declare p integer; begin "
            "while (i < " + std::to_string(wNotas) + ") do begin k = 1 + i; "
            "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDMODELO, BDEMITENTE, BDNUMDOCINI, "
            "BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDVALORNOTA) values (1, :k, 45, 55, 1, :k, "
            "dateadd(mod(:i, 28) day to date '2024-03-01'), dateadd(mod(:i, 28) day to date '2024-03-01'), 0, 0, "
            "1000); insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
            "(1, :k, 1, 1102000, 1000); p = 1; "
            "while (p <= 10 and i * 10 + p <= " + std::to_string(prLinhas) + ") do begin "
            "insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM, BDVLRITEM, "
            "BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values "
            "(1, :k, 1, :p, 1 + mod(:i * 10 + :p, 100), 2, 100, 50, 100, 1.65, 1.65, 50, 100, 7.6, 7.6); "
            "p = p + 1; end i = i + 1; end end");
}

// The conference run as the screen runs it; answers its seconds and the rows of its incoming dataset.
double Conferencia(long long& prLinhas) {
  TComponent wTela(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({1});
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(EncodeDate(2024, 3, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(EncodeDate(2024, 3, 31));
  auto wCaixa = [&](bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&wTela);
    c->SetChecked(prMarcada);
    return c;
  };
  auto* wTipLan = new TComboBox(&wTela);
  for (const char* x : {"Ambos", "Emitidos", "Recebidos"}) wTipLan->AddItem(x, nullptr);
  wTipLan->SetItemIndex(0);
  TSQLRelConfValoresPISCofins r(&wTela);
  r.SetEditCodEmp(wEmp);
  r.SetDataIni(wIni);
  r.SetDataFim(wFim);
  r.SetTipLan(wTipLan);
  for (auto s : {&TSQLRelConfValores::SetEntrada, &TSQLRelConfValores::SetSaida, &TSQLRelConfValores::SetServico,
                 &TSQLRelConfValores::SetDemaisDoc, &TSQLRelConfValores::SetOperacoesImobiliarias,
                 &TSQLRelConfValores::SetReducaoZ})
    (r.*s)(wCaixa(true));
  for (auto s : {&TSQLRelConfValoresPISCofins::SetTotCST, &TSQLRelConfValoresPISCofins::SetTotCFOP,
                 &TSQLRelConfValoresPISCofins::SetTotCST_CFOP, &TSQLRelConfValoresPISCofins::SetTotNatCreDeb,
                 &TSQLRelConfValoresPISCofins::SetTotNCM, &TSQLRelConfValoresPISCofins::SetTotNCM_CST,
                 &TSQLRelConfValoresPISCofins::SetTotNCM_CST_NatCreDeb})
    (r.*s)(wCaixa(true));
  for (auto s : {&TSQLRelConfValoresPISCofins::SetImpNotasDifVal, &TSQLRelConfValoresPISCofins::SetImpNotasSemProd,
                 &TSQLRelConfValoresPISCofins::SetImpNotasSemVal, &TSQLRelConfValoresPISCofins::SetTotRedZ,
                 &TSQLRelConfValoresPISCofins::SetNaoImpValZeradoRedZ, &TSQLRelConfValoresPISCofins::SetNotasNatRec,
                 &TSQLRelConfValoresPISCofins::SetNotasDistorcoes, &TSQLRelConfValoresPISCofins::SetMovimentoFiliais,
                 &TSQLRelConfValoresPISCofins::SetSepararSCP, &TSQLRelConfValoresPISCofins::SetLanRET,
                 &TSQLRelConfValoresPISCofins::SetNaoLevaSpedCont})
    (r.*s)(wCaixa(false));
  const auto t0 = std::chrono::steady_clock::now();
  r.Execute();
  const double w = Segundos(t0);
  prLinhas = r.GetDAOMovEnt()->RecordCount();
  if (r.GetClientDataSetTotalCST()->RecordCount() != 1) throw Exception("Os totais por CST não têm uma linha.");
  return w;
}

// The floor: the month's product lines, read once with the conference's joins, every column read.
double Piso(long long& prLinhas) {
  std::unique_ptr<TSQLMGR> m(TSQLMGR::CreateMgr(nullptr));
  m->SetLeituraSoAvanco(true);
  const auto t0 = std::chrono::steady_clock::now();
  m->CommandText(
      "SELECT H.BDCODEMP, H.BDCHAVE, H.BDDATAENTRADAENT, H.BDNUMDOCINI, H.BDMODELO, I.BDCODNAT, CP.BDCSTPIS, "
      "CC.BDCSTCOF, NB.BDREGEXP, P.BDALIQPIS, P.BDALIQCOFINS, P.BDVLRITEM, P.BDBCPIS, P.BDVLRPIS, P.BDBCCOFINS, "
      "P.BDVLRCOFINS, V.BDNCMPROD, I.BDCODSCP, I.BDREFSOC FROM OKA_EMP_TMOVENT H JOIN OKA_EMP_TMOVENTITENS I ON "
      "(I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE) JOIN OKA_EMP_TMOVPROENT P ON (P.BDCODEMP = I.BDCODEMP AND "
      "P.BDCHAVE = I.BDCHAVE AND P.BDORDEM = I.BDORDEM) LEFT JOIN OKA_BASE_TTABCSTPIS CP ON (CP.BDCODCSTPIS = "
      "P.BDCODCSTPIS) LEFT JOIN OKA_BASE_TTABCSTCOF CC ON (CC.BDCODCSTCOF = P.BDCODCSTCOF) LEFT JOIN "
      "OKA_BASE_TNATBCPISCOFINS NB ON (NB.BDCODNATBC = P.BDCODNATBC) LEFT JOIN TCADPRO_VINC V ON (V.BDCODEMP = "
      "P.BDCODEMP AND V.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60))) WHERE H.BDCODEMP = 1 AND H.BDDATAENTRADAENT "
      "BETWEEN DATE '2024-03-01' AND DATE '2024-03-31'");
  prLinhas = 0;
  const int n = m->FieldCount();
  for (; !m->Eof(); m->Next()) {
    for (int i = 0; i < n; ++i) (void)m->Fields(i).AsString();
    ++prLinhas;
  }
  return Segundos(t0);
}

}  // namespace ConferenciaPisCofinsBench_

int main(int argc, char** argv) {
  using namespace ConferenciaPisCofinsBench_;
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  return bench::RodaComBanco(
      "escrita_bench_conferencia_pis_cofins", "escrita-bench-conf", argc > 2 ? argv[2] : "",
      wLinhas <= 0 ? "Número de linhas de produto inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path&) {
        const auto t0 = std::chrono::steady_clock::now();
        PreparaEmpresa(wCon);
        PreparaMes(wCon, wLinhas);
        std::printf("mês gerado em %.2f s\n", Segundos(t0));
        long long wDetalhe = 0, wLidas = 0;
        const double wConf = Conferencia(wDetalhe);
        const double wPiso = Piso(wLidas);
        if (wLidas != wLinhas) throw Exception("O piso leu " + std::to_string(wLidas) + " linhas.");
        std::printf("conferência: %d linhas de produto (%lld linhas de entradas) em %.2f s, %.0f linhas/s\n", wLinhas,
                    wDetalhe, wConf, wLinhas / wConf);
        std::printf("piso (leitura das mesmas linhas): %.2f s, %.0f linhas/s; razão conferência/piso: %.1f (meta <= 10)\n",
                    wPiso, wLinhas / wPiso, wConf / wPiso);
      },
      false);
}
