// The import of other-document entries (F100) from a file of the standard entry layout, as the
// background worker of client files runs it: one entry per line, the operation indicator after the
// file's, the nature of withholding by its two-digit code, the account by number, reduced code or
// nickname, the factoring row of every entry; a second run stores nothing again and another company
// gets its own rows. Ledger and orphan checks after each run.

#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "import/framework/uImportacaoDemaisDocumentos.h"
#include "import/other/LeiautePadraoTeste.h"
#include "import/other/uImportacaoLancamentoDemaisDocumentosMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"

using namespace escrita;

namespace ImportacaoLancamentoDemaisDocumentosTest_ {

std::string LinhaDemais(const std::map<int, std::string>& prValores) { return teste::LinhaLeiaute(prValores, 82); }

// A rent paid (acquisition, indicator 0) to the supplier: type 5, date, number, value, PIS and
// COFINS of CST 50, withheld PIS, COFINS and CSLL with their revenue code 5952 and nature 3.
std::map<int, std::string> Aluguel(const std::string& prNumero, const std::string& prValor) {
  return {{1, "5"},        {2, "0"},          {3, "98.765.432/0001-98"}, {5, "20240310"}, {6, prNumero},
          {7, "V"},        {8, prValor},      {11, "50"},                {12, prValor},   {13, "1.65"},
          {14, "16.50"},   {15, "50"},        {16, prValor},             {17, "7.60"},    {18, "76.00"},
          {19, "4"},       {21, "Aluguel de galpão"}, {23, "6.50"},      {24, "5952"},    {25, "30.00"},
          {26, "5952"},    {27, "10.00"},     {28, "5952"},              {29, "3"},       {35, "15.00"},
          {36, "1708"}};
}

class ImportacaoLancamentoDemaisDocumentos : public teste::TLeiautePadraoTeste {
protected:
  void SetUp() override {
    TLeiautePadraoTeste::SetUp();
    // The test's own operation types in place of the ones a new database holds.
    SQL("DELETE FROM OKA_BASE_TAB_TIPO_OPERACAO");
    SQL("INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO) VALUES (1, 0, 'Aquisição')");
    SQL("INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO) VALUES (2, 1, 'Receita')");
    SQL("INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO) VALUES (3, 2, 'Receita não "
        "sujeita')");
    // The natures of withholding key their two-digit codes apart from the codes themselves.
    SQL("UPDATE OR INSERT INTO OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDREGEXP, BDDESCRICAO) VALUES (33, '03', "
        "'Retenção por Pessoas Jurídicas de Direito Privado') MATCHING (BDREGEXP)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDREGEXP, BDDESCRICAO) VALUES (3, '3', "
        "'Código sem o zero') MATCHING (BDREGEXP)");
    SQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) VALUES (4, 'Aluguéis', 4)");
    SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (5, 'Aluguel')");
    // The chart of both companies: account 123; account 700 of nickname "A12" (reduced codes are
    // numbers); account 1234567 exists but a seven-digit text is never looked up.
    for (int e : {1, 2}) SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO) VALUES (" +
                             std::to_string(e) + ", 202401, 10)");
    SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) VALUES (10, 123, 'Aluguéis', 900)");
    SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDCTALON) VALUES (10, 700, "
        "'Serviços', 'A12', 901)");
    SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) VALUES (10, 1234567, 'Longa', 902)");
  }

  TImportacaoLancamentoDemaisDocumentosMGR* Executa(int prEmp) {
    return TLeiautePadraoTeste::Executa<TImportacaoLancamentoDemaisDocumentosMGR>(prEmp);
  }

  std::vector<std::string> Entradas(int prEmp) {
    return Linhas("select d.BDNUMDOC, d.BDIND_OPER, d.BDCODTER, d.BDDT_OPER, d.BDVL_OPER, d.BDCODCSTPIS, "
                  "d.BDVLR_PIS, d.BDCODCSTCOF, d.BDVLR_COFINS, d.BDNAT_BC_CRED, d.BDIND_ORIG_CRED, d.BDCODTIPODOC, "
                  "d.BDCODTPLA, d.BDCODPLAPADRAO from OKA_EMP_TMOVDEMAISDOC_F100 d where d.BDCODEMP = " +
                  std::to_string(prEmp) + " order by d.BDNUMDOC, d.BDVL_OPER");
  }
};

// Two lines of one number, date, participant and CST are two entries; indicator 0 is stored as the
// operation type 1; each entry has its withholding row (revenue codes, nature "03", IR) and its
// factoring row; the account by number, by nickname, none for seven digits (the chart still named).
TEST_F(ImportacaoLancamentoDemaisDocumentos, OneEntryPerLineWithItsWithholdingAndAccount) {
  SQL("INSERT INTO TCODREC (BDCODREC, BDCODRECOF, BDDESCREC) VALUES (75952, '5952', 'Retenção PIS COFINS CSLL') ");
  auto a = Aluguel("77", "1000.00");
  a[54] = "123";
  auto b = Aluguel("77", "1000.00");
  b[54] = "A12";
  auto c = Aluguel("78", "2500.50");
  c[54] = "1234567";
  c[2] = "1";
  // A nature of withholding the table does not know leaves none.
  c[29] = "13";
  auto wForaDoPeriodo = Aluguel("79", "10.00");
  wForaDoPeriodo[5] = "20240401";
  Arquivo({LinhaDemais(a), LinhaDemais(b), LinhaDemais(c), LinhaDemais(wForaDoPeriodo)});
  auto* m = Executa(1);
  EXPECT_TRUE(m->GetConfirmado()) << Todas();
  EXPECT_EQ(m->GetLancamentosGerados(), 3) << Todas();
  const std::vector<std::string> wEsperado{
      "77|1|46|10/03/2024|1000,00|50|16,50|50|76,00|4|1|5|123|10",
      "77|1|46|10/03/2024|1000,00|50|16,50|50|76,00|4|1|5|700|10",
      "78|2|46|10/03/2024|2500,50|50|16,50|50|76,00|4|1|5|-|10"};
  EXPECT_EQ(Entradas(1), wEsperado) << Todas();
  EXPECT_EQ(Linhas("select r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRCSOCIAL, r.BDVLRIR, r.BDCODRECPIS, r.BDCODRECCOFINS, "
                   "r.BDCODRECCSOCIAL, r.BDCODRECIR, n.BDREGEXP from OKA_EMP_TMOVDEMRET r join "
                   "OKA_EMP_TMOVDEMAISDOC_F100 d on d.BDCODEMP = r.BDCODEMP and d.BDCHAVE = r.BDCHAVE left join "
                   "OKA_BASE_TIND_NAT_RET n on n.BDCODIND_NAT_RET = r.BDCODIND_NAT_RET order by d.BDNUMDOC, "
                   "n.BDREGEXP"),
            (std::vector<std::string>{"6,50|30,00|10,00|15,00|75952|75952|75952|1708|03",
                                      "6,50|30,00|10,00|15,00|75952|75952|75952|1708|03",
                                      "6,50|30,00|10,00|15,00|75952|75952|75952|1708|-"}))
      << Todas();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TCALCOPFACTORING_F100 f join OKA_EMP_TMOVDEMAISDOC_F100 d on "
                   "d.BDCODEMP = f.BDCODEMP and d.BDCHAVE = f.BDCHAVE"),
            (std::vector<std::string>{"3"}));
  EXPECT_NE(Todas().find("Fora do período"), std::string::npos) << Todas();
  Confere();

  // The same file again: nothing doubles.
  Executa(1);
  EXPECT_EQ(Entradas(1), wEsperado) << Todas();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVDEMRET"), (std::vector<std::string>{"3"}));
  EXPECT_NE(Todas().find("já se encontra na base"), std::string::npos) << Todas();
  Confere();

  // Another company: its own rows, the first company's untouched.
  Executa(2);
  EXPECT_EQ(Entradas(2), wEsperado) << Todas();
  EXPECT_EQ(Entradas(1), wEsperado);
  Confere();
}

// The registries a line names by their codes: the account of the company's cost-centre plan
// (column 22), the revenue nature of its table and PIS CST (32, 33), the social-security activity in
// force at the operation date (34), the nature of income under the IR revenue code (60, 36) and the
// kind of revenue nature from the company's EFD Contribuições incidence of the month. A code a
// registry does not know sets nothing.
TEST_F(ImportacaoLancamentoDemaisDocumentos, CostCentreRevenueNatureActivityAndNatureOfIncomeByTheirCodes) {
  SQL("INSERT INTO TCENTROS (BDCODCENTRO, BDNOMCENTRO) VALUES (8, 'Centros')");
  SQL("INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) VALUES (8, 71, 'Locação', 1)");
  SQL("INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) VALUES (9, 72, 'Outro plano', 1)");
  SQL("UPDATE TEMPRESAS_REF SET BDCODCENTROS = 8 WHERE BDCODEMP = 1");
  SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDTABELA, BDCST) VALUES (9101, 101, '4.3.10', '04')");
  SQL("INSERT INTO OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDTABELA, BDCST) VALUES (9102, 101, '4.3.10', '06')");
  SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV, BDDATAFIMPREV) VALUES "
      "(11, '12345', '2015-01-01', '2019-12-31')");
  SQL("INSERT INTO OKA_BASE_TTABATVCONPREV (BDORDENATVPREV, BDCODIGOATVPREV, BDDATAINIPREV, BDDATAFIMPREV) VALUES "
      "(12, '12345', '2020-01-01', '1899-12-30')");
  SQL("INSERT INTO OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDCODRECEITA) VALUES (501, '15001', '1708')");
  SQL("INSERT INTO OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDCODRECEITA) VALUES (502, '15001', '3280')");
  SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) VALUES (1, 1, 202401, 1)");
  struct TCaso {
    const char *Numero, *Conta, *CST, *Natureza, *Atividade, *Rendimento;
    const char* Esperado;  // "centre|account|revenue nature|activity|nature of income|kind"
  };
  const TCaso cCasos[] = {
      {"81", "71", "04", "101", "12345", "15001", "8|71|9101|12|501|1"},
      {"82", "72", "50", "999", "99999", "15002", "-|-|-|-|-|1"},
  };
  std::vector<std::string> wLinhas, wEsperado;
  for (const TCaso& c : cCasos) {
    auto a = Aluguel(c.Numero, "1000.00");
    a[11] = a[15] = c.CST;
    a[22] = c.Conta;
    a[32] = c.Natureza;
    a[33] = "4.3.10";
    a[34] = c.Atividade;
    a[60] = c.Rendimento;
    wLinhas.push_back(LinhaDemais(a));
    wEsperado.push_back(std::string(c.Numero) + "|" + c.Esperado);
  }
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (4, '04') MATCHING (BDCODCSTPIS)");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (4, '04') MATCHING (BDCODCSTCOF)");
  Arquivo(wLinhas);
  Executa(1);
  EXPECT_EQ(Linhas("select d.BDNUMDOC, d.BDCODCENTRO, d.BDCODTPCC, d.BDCODNATREC, d.BDORDENATVPREV, "
                   "r.BDNATRENDIRRF, r.BDTIPONATREC from OKA_EMP_TMOVDEMAISDOC_F100 d join OKA_EMP_TMOVDEMRET r on "
                   "(r.BDCODEMP = d.BDCODEMP and r.BDCHAVE = d.BDCHAVE) where d.BDCODEMP = 1 order by 1"),
            wEsperado)
      << Todas();
  Confere();
}

// Documents on credit of a company that generates its installments: the run that holds them in
// memory and the one that stages them in its import session (as the bulk runs stage other
// documents, the installments made by the database for the whole session) store the same
// installments: the operation's value in two by the company's plan, the residue on the first, due
// at 15 and 45 days of the operation date, no duplicata (the document the file gives in cash too:
// such a company's documents are imported on credit). The staged generation run twice writes each
// installment once; the memory run's file again stores nothing.
TEST_F(ImportacaoLancamentoDemaisDocumentos, StagedDocumentsOnCreditGetTheInstallmentsOfThoseHeldInMemory) {
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (4, 2, 0)");
  SQL("INSERT INTO TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) VALUES (4, 1, 15)");
  SQL("INSERT INTO TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) VALUES (4, 2, 45)");
  for (int e : {1, 2})
    SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDMANTERPARCELAS = 'FALSE', BDCODIGOPLA = 4 WHERE "
        "BDCODEMP = " + std::to_string(e));
  // Rents without withholdings (a staged document keeps none).
  auto wSemRetencao = [](const std::string& prNumero, const std::string& prValor, const char* prPagamento) {
    auto a = Aluguel(prNumero, prValor);
    for (int c : {23, 24, 25, 26, 27, 28, 29, 35, 36}) a.erase(c);
    a[7] = prPagamento;
    return a;
  };
  Arquivo({LinhaDemais(wSemRetencao("91", "1000.00", "P")), LinhaDemais(wSemRetencao("92", "2500.55", "P")),
           LinhaDemais(wSemRetencao("93", "1234.57", "V")), LinhaDemais(wSemRetencao("94", "480.00", "P"))});
  auto wParcelas = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, d.BDCONDPGTO, p.BDORDEMPAR, p.BDPARCELAPAR, p.BDCODIGOPLA, "
                  "cast(p.BDDATAVENCTOPAR as varchar(10)), cast(p.BDVALORPAR as numeric(18,2)), "
                  "cast(p.BDVALORBRUTO as numeric(18,2)), cast(p.BDVALORRETPIS as numeric(18,2)), "
                  "p.BDDUPLICATAPAR from OKA_EMP_TMOVDEMAISDOC_F100 d left join OKA_EMP_TMOVF100PAR p on "
                  "(p.BDCODEMP = d.BDCODEMP and p.BDCHAVE = d.BDCHAVE) where d.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1, 3");
  };
  // The run held in memory, company 1.
  EXPECT_TRUE(Executa(1)->GetConfirmado()) << Todas();
  const auto wMemoria = wParcelas(1);
  const std::vector<std::string> wEsperado{
      "91|1|1|1|4|2024-03-25|500,00|500,00|0,00|-",  "91|1|2|2|4|2024-04-24|500,00|500,00|0,00|-",
      "92|1|1|1|4|2024-03-25|1250,27|1250,27|0,00|-", "92|1|2|2|4|2024-04-24|1250,28|1250,28|0,00|-",
      "93|1|1|1|4|2024-03-25|617,28|617,28|0,00|-",  "93|1|2|2|4|2024-04-24|617,29|617,29|0,00|-",
      "94|1|1|1|4|2024-03-25|240,00|240,00|0,00|-",  "94|1|2|2|4|2024-04-24|240,00|240,00|0,00|-"};
  EXPECT_EQ(wMemoria, wEsperado) << Todas();
  Confere();
  Executa(1);
  EXPECT_EQ(wParcelas(1), wEsperado) << Todas();
  Confere();

  // The same documents staged for company 2 in their session, the installments generated there.
  const auto wDocumentos = FBanco.Conexao().ConsultaSQL(
      "select BDNUMDOC, BDIND_OPER, BDCODTER, BDDT_OPER, BDVL_OPER, BDCODCSTPIS, BDCODCSTCOF, BDCODTIPODOC, "
      "BDCONDPGTO, BDNAT_BC_CRED, BDIND_ORIG_CRED from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1 order by 1");
  ASSERT_EQ(wDocumentos.size(), 4u);
  auto* H = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), false, true);
  auto* P = TMovParDemDocMGR::CreateMgr(H, false, false, true);
  H->AddAggregateDAO(P);
  H->ConfiguraSessao(2);
  int wChave = 1000;
  for (const auto& r : wDocumentos) {
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(2);
    H->FN("BDCHAVE").SetAsInteger(++wChave);
    const char* cColunas[] = {"BDNUMDOC", "BDIND_OPER", "BDCODTER", "BDDT_OPER", "BDVL_OPER", "BDCODCSTPIS",
                              "BDCODCSTCOF", "BDCODTIPODOC", "BDCONDPGTO", "BDNAT_BC_CRED", "BDIND_ORIG_CRED"};
    for (size_t i = 0; i < r.size(); ++i) H->FN(cColunas[i]).SetValue(r[i]);
    H->Post();
    if (wChave % 2 == 0) H->DescarregaSessao();
  }
  H->DescarregaSessao();
  TImportacaoDemaisDocumentos wEscritor(FDono.get());
  wEscritor.SetDAOLancamento(H);
  wEscritor.SetDAOMovPar(P);
  for (int wVez = 0; wVez < 2; ++wVez) wEscritor.SetDadosParcelamentoAutomatico(2, nullptr, nullptr, nullptr);
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TMOVF100PAR_TEMP where BDSESSAO = " +
                   std::to_string(H->GetSessaoImp()) + " and BDCODEMP = 2"),
            (std::vector<std::string>{"8"}));
  TUtilImportacao_Padrao_Treeview wRevisao(FDono.get());
  wRevisao.SetListaDAO({H});
  wRevisao.SetCodEmp(2);
  wRevisao.SetSemTela(true);
  EXPECT_TRUE(wRevisao.ExecutaImportacao());
  EXPECT_EQ(wParcelas(2), wMemoria);
  EXPECT_EQ(wParcelas(1), wEsperado);
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TMOVF100PAR_TEMP"), (std::vector<std::string>{"0"}));
  Confere();
}

TEST(ContaDemaisDocumentos, NumberReducedCodeOrNickname) {
  teste::TBancoTeste wBanco;
  auto SQL = [&](const std::string& s) { wBanco.Conexao().ExecSQL(s); };
  SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) VALUES (10, 123, 'Um', 900)");
  SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO) VALUES (10, 700, 'Dois', 'A12')");
  SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDCTALON) VALUES (10, 800, 'Tres', "
      "'X9', 12)");
  SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) VALUES (10, 1234567, 'Longa')");
  SQL("INSERT INTO PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) VALUES (11, 124, 'Outro plano')");
  struct TCaso {
    const char* Texto;
    int Conta;
  };
  for (const TCaso& c : {TCaso{"123", 123}, TCaso{" 123 ", 123}, TCaso{"A12", 700}, TCaso{"a12", 700},
                         TCaso{"1234567", 0}, TCaso{"124", 0}, TCaso{"900", 0}, TCaso{"Z1", 0}, TCaso{"", 0},
                         TCaso{"X'9", 0}})
    EXPECT_EQ(TImportacaoLancamentoDemaisDocumentosMGR::ContaDoTexto(10, c.Texto), c.Conta) << c.Texto;
}

}  // namespace ImportacaoLancamentoDemaisDocumentosTest_
