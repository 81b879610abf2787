// "escrita importar demais-documentos" as a user runs it: companies and the participant registered
// by the command line, files of other documents (F100) of the standard entry layout written here;
// what is stored, what is told, the exit code, a second run, another company's run, and the ledger
// and orphan checks after each; on a database made by "banco criar", the reference each document
// keeps, its filling by "banco atualizar" and the postings of a revenue with withholdings, one of
// whose accounts is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {
namespace ImportarDemaisDocumentosComandoTest_ {

// A line of 82 columns from its values by column (from 1), each between double quotes.
std::string LinhaDemais(const std::map<int, std::string>& prValores) {
  std::string w;
  for (int p = 1; p <= 82; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// A rent paid to the participant: operation 0, date, number, value, PIS and COFINS of CST 50, the
// withheld PIS, COFINS and CSLL, the description.
std::string Aluguel(const std::string& prNumero, const std::string& prValor, const std::string& prData = "20240310") {
  return LinhaDemais({{2, "0"},      {3, "12.345.678/0001-95"}, {5, prData},   {6, prNumero},  {7, "V"},
                      {8, prValor},  {11, "50"},                {12, prValor},  {13, "1.65"},   {15, "50"},
                      {16, prValor}, {17, "7.60"},              {21, "Aluguel do galpão " + prNumero},
                      {23, "6.50"},  {25, "30.00"},             {27, "10.00"}, {29, "3"}});
}

class ImportarDemaisDocumentosComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Locador --especie NFSE", s), 0)
        << s;
  }
  int Demais(const std::string& prArgs, std::string& prSaida) {
    return Escrita("importar demais-documentos --inicio 2024-03-01 --fim 2024-03-31 " + prArgs, prSaida);
  }
  std::vector<std::string> Guardados(int prEmp) {
    return Linhas("select d.BDNUMDOC, d.BDVL_OPER, d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDDESC_DOC_OPER, t.BDCGCTER, "
                  "r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRCSOCIAL from OKA_EMP_TMOVDEMAISDOC_F100 d join TTERCEIRO t on "
                  "t.BDCODTER = d.BDCODTER left join OKA_EMP_TMOVDEMRET r on r.BDCODEMP = d.BDCODEMP and r.BDCHAVE "
                  "= d.BDCHAVE where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  }
};

TEST_F(ImportarDemaisDocumentosComando, EachLineAnEntryStoredOnceRefusalsToldAndAnotherCompany) {
  std::string s;
  const std::string a = GravaLinhas("demais.txt", {Aluguel("101", "1000.00"), Aluguel("101", "2500.50"),
                                                   Aluguel("102", "1234.56"), Aluguel("103", "10.00", "20240402")});
  // A line out of the period is refused: told, exit 1; each other line is an entry.
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 3; já gravados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Lançamento - Documento 103, Data emissão 02/04/2024: Fora do período informado no filtro."),
            std::string::npos)
      << s;
  const std::vector<std::string> wEsperado{
      "101|1000,00|50|50|Aluguel do galpão 101|12.345.678/0001-95|6,50|30,00|10,00",
      "101|2500,50|50|50|Aluguel do galpão 101|12.345.678/0001-95|6,50|30,00|10,00",
      "102|1234,56|50|50|Aluguel do galpão 102|12.345.678/0001-95|6,50|30,00|10,00"};
  EXPECT_EQ(Guardados(1), wEsperado) << s;
  ConfereLivros("primeira importação");

  // The same file again: nothing new, each entry told as stored.
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 0; já gravados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Guardados(1), wEsperado);
  ConfereLivros("segunda importação");

  // Another company (the layout of other documents names no company): its own rows.
  EXPECT_EQ(Demais("--empresa 2 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Guardados(2), wEsperado);
  EXPECT_EQ(Guardados(1), wEsperado);
  ConfereLivros("outra empresa");
}

TEST_F(ImportarDemaisDocumentosComando, BadCommandLinesAndAMissingFile) {
  std::string s;
  const std::string a = GravaLinhas("demais.txt", {Aluguel("201", "1500.00")});
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 0) << s;
  // Stored with the review's finding (a line without document type), exit 0: nothing refused.
  EXPECT_NE(s.find("Linhas lidas: 1; documentos importados: 1; já gravados: 0; inconsistentes: 1; recusados: 0"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Documento 201: Código do tipo documento não cadastrado!"), std::string::npos) << s;
  // Operation 0 is an acquisition, stored as the operation type after it.
  EXPECT_EQ(Valor("select BDIND_OPER from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1"), 1);
  ConfereLivros("uma linha");
  EXPECT_EQ(Escrita("importar demais-documentos --empresa 1 --inicio 2024-03-31 --fim 2024-03-01 " +
                        teste::EmAspasShell(a),
                    s),
            2)
      << s;
  EXPECT_EQ(Escrita("importar demais-documentos --empresa x --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(a),
                    s),
            2)
      << s;
  EXPECT_EQ(Escrita("importar demais-documentos --empresa 1 --fim 2024-03-31 " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Demais("--empresa 1", s), 2) << s;
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não encontrado"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1"), 1);
}

// A document of a participant the registry does not know: the file's CNPJ is not dropped silently.
TEST_F(ImportarDemaisDocumentosComando, AParticipantNotRegisteredIsTold) {
  std::string s;
  std::string wLinha = Aluguel("301", "1500.00");
  const std::string wConhecido = "12.345.678/0001-95";
  wLinha.replace(wLinha.find(wConhecido), wConhecido.size(), "98.765.432/0001-98");
  const std::string a = GravaLinhas("demais.txt", {wLinha});
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 0) << s;
  EXPECT_NE(s.find("Lançamento demais documentos - Documento 301: participante 98.765.432/0001-98 não cadastrado; o "
                   "documento fica sem participante."),
            std::string::npos)
      << s;
  // The operation's credit needs one: the review holds the document as inconsistent.
  EXPECT_NE(s.find("Documento 301: Participante obrigatório para essa operação."), std::string::npos) << s;
  EXPECT_NE(s.find("inconsistentes: 1; recusados: 0"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1 and BDCODTER is null"), 1);
  ConfereLivros("participante não cadastrado");
}

// A service revenue received with PIS, COFINS, CSLL and IR withheld by the payer (the rates of a
// payment by a company): operation 1, type 6, date, number, value, PIS and COFINS of CST 01.
std::string ServicoRetido(const std::string& prNumero, const std::string& prData) {
  return LinhaDemais({{1, "6"},        {2, "1"},      {3, "12.345.678/0001-95"}, {5, prData},
                      {6, prNumero},   {7, "V"},      {8, "1234.56"},            {11, "01"},
                      {12, "1234.56"}, {13, "0.65"},  {14, "8.02"},              {15, "01"},
                      {16, "1234.56"}, {17, "3.00"},  {18, "37.04"},             {21, "Consultoria " + prNumero},
                      {23, "8.02"},    {25, "37.04"}, {27, "12.35"},             {29, "1"},
                      {35, "18.52"},   {36, "1708"}});
}

// On a database made by "banco criar": two companies and the participant by the command line; the
// chart, the on-line plan and the document type as the office configures them on its screens (no
// command sets them): the revenue's value, its own PIS and COFINS, and the withheld PIS, COFINS and
// CSLL (recoverable, on the debit side of a revenue); the withheld IR only when asked.
class ImportarDemaisDocumentosBancoNovo : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("demais.fdb");
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Cliente --especie NFSE", s), 0)
        << s;
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    for (const char* e : {"1", "2"}) {
      c.ExecSQL(std::string("update TEMPRESAS_REF set BDCODPLAPADRAO = 3, BDCODHIST = 4 where BDCODEMP = ") + e);
      c.ExecSQL(std::string("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) "
                            "values (") + e + ", 202401, 1) matching (BDCODEMP, BDREFERENCIA)");
    }
    c.ExecSQL("update or insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
              "BDTIPOINTCOFINS) values (1, 0, 0, 0, 0) matching (BDCODPLANOONLINE)");
    c.ExecSQL("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (6, 'Receita de serviços')");
    const struct {
      int Chave;
      const char* Formula;
      int Debito, Credito;
    } cContas[] = {{1, "DEMDOCVOPRECOPE(6)", 1101, 3101}, {2, "DEMDOCVOPRECPIS(6)", 3201, 2201},
                   {3, "DEMDOCVOPRECCOF(6)", 3202, 2202}, {4, "DEMDOCOPRECRETPIS", 1161, 0},
                   {5, "DEMDOCOPRECRETCOF", 1162, 0},     {6, "DEMDOCOPRECRETCSLL", 1163, 0}};
    for (const auto& k : cContas) Conta(c, k.Chave, k.Formula, k.Debito, k.Credito);
  }
  static void Conta(TConexaoBanco& c, int prChave, const std::string& prFormula, int prDebito, int prCredito) {
    c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
              "values (" + std::to_string(prChave) + ", 1, '" + prFormula + "', " + std::to_string(prDebito) + ", " +
              std::to_string(prCredito) + ")");
  }
  int Demais(const std::string& prArgs, std::string& prSaida) {
    return Escrita("importar demais-documentos " + prArgs, prSaida);
  }
  // The automatic cost-centre plan of each company, stored as the plan screen stores it (no command
  // writes plans): company 1 splits revenues of type 6 60/40 over two accounts of its cost-centre
  // plan 8, company 2 30/70 over accounts of its own plan 9.
  void GravaPlanosCC() {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    Conta(c, 7, "DEMDOCOPRECRETIR", 1164, 0);
    const struct {
      int Empresa, Plano, Centro;
      const char* Contas[2];
      const char* Percentuais[2];
    } cPlanos[] = {{1, 4, 8, {"71", "72"}, {"60", "40"}}, {2, 5, 9, {"91", "92"}, {"30", "70"}}};
    for (const auto& p : cPlanos) {
      const std::string e = std::to_string(p.Empresa), n = std::to_string(p.Plano), k = std::to_string(p.Centro);
      c.ExecSQL("update or insert into TCENTROS (BDCODCENTRO, BDNOMCENTRO) values (" + k + ", 'Centros " + k +
                "') matching (BDCODCENTRO)");
      for (int i = 0; i < 2; ++i)
        c.ExecSQL("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (" + k + ", " +
                  p.Contas[i] + ", 'Conta " + p.Contas[i] + "', 1)");
      c.ExecSQL("update TEMPRESAS_REF set BDCODCENTROS = " + k + " where BDCODEMP = " + e);
      c.ExecSQL("update or insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (" + e +
                ", 202401, " + n + ") matching (BDCODEMP, BDREFEMP)");
      c.ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDDESCRICAO, BDCODCENTRO) values (" + n +
                ", 'Receitas', " + k + ")");
      c.ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDCODTIPODOCFIL, "
                "BDDEMAISDOCAQFIL, BDDEMAISDOCRECFIL) values (" + n + ", 1, 6, 'TRUE', 'TRUE')");
      for (int i = 0; i < 2; ++i)
        c.ExecSQL("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODTPCC, BDPERCENT, "
                  "BDLANCACONFORMEMOV, BDCODCENTRO) values (" + n + ", 1, " + std::to_string(i + 1) + ", " +
                  p.Contas[i] + ", " + p.Percentuais[i] + ", 'TRUE', " + k + ")");
    }
  }
  // The stored lines of a company's documents, each "document order centre account value percent side".
  std::vector<std::string> Centros(int prEmp) {
    return Linhas("select d.BDNUMDOC, c.BDORDEMCC, c.BDCODCENTRO, c.BDCODTPCC, c.BDVALOR, c.BDPERCENTUAL, "
                  "c.BDDEBCRED from OKA_EMP_TMOVCCDEMDOCF100 c join OKA_EMP_TMOVDEMAISDOC_F100 d on (d.BDCODEMP = "
                  "c.BDCODEMP and d.BDCHAVE = c.BDCHAVE) where c.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2");
  }
  // The company's documents with their reference, and the postings of each by formula.
  std::vector<std::string> Documentos(int prEmp) {
    return Linhas("select d.BDNUMDOC, cast(d.BDDT_OPER as varchar(10)), d.BDREFLAN from OKA_EMP_TMOVDEMAISDOC_F100 d "
                  "where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  }
  std::vector<std::string> Lancamentos(int prEmp) {
    return Linhas("select d.BDNUMDOC, v.BDFORMULA, coalesce(l.BDDEBITO, 0), coalesce(l.BDCREDITO, 0), "
                  "cast(l.BDVALOR as numeric(18,2)) from TOL_OKA_EMP_TMOVDEMAISDOC v join OKA_EMP_TMOVDEMAISDOC_F100 d "
                  "on d.BDCODEMP = v.BDCODEMP and d.BDCHAVE = v.BDCHAVEDEMDOC join QNAB_EMPRESAS_TLAN l on l.BDCODEMP = "
                  "v.BDCODEMP and l.BDCHAVE = v.BDCHAVE where v.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2, 3, 4, 5");
  }
};

// Each document keeps its operation's month as its reference, whatever month the run covers; a
// second run stores nothing again; another company gets its own rows; a database updated from
// before the reference was kept fills it from the operation date.
TEST_F(ImportarDemaisDocumentosBancoNovo, EachDocumentKeepsItsOperationsMonthAndAnUpdateFillsIt) {
  std::string s;
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    Conta(c, 7, "DEMDOCOPRECRETIR", 1164, 0);
  }
  const std::string a = GravaLinhas("servicos.txt", {ServicoRetido("301", "20240229"), ServicoRetido("302", "20240315"),
                                                     ServicoRetido("303", "20240401")});
  const std::vector<std::string> wEsperado{"301|2024-02-29|202402", "302|2024-03-15|202403", "303|2024-04-01|202404"};
  for (const char* wVez : {"primeira importação", "segunda importação"}) {
    EXPECT_EQ(Demais("--empresa 1 --inicio 2024-02-01 --fim 2024-04-30 " + teste::EmAspasShell(a), s), 0) << wVez << s;
    EXPECT_EQ(Documentos(1), wEsperado) << wVez << s;
    ConfereLivros(wVez);
  }
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 3; "), std::string::npos) << s;
  // The value against the net and each withholding on the revenue's debit side, then its own PIS
  // and COFINS: one posting each, none twice.
  const std::vector<std::string> wLancamentos = Lancamentos(1);
  EXPECT_EQ(std::count_if(wLancamentos.begin(), wLancamentos.end(),
                          [](const std::string& l) { return l.rfind("302|", 0) == 0; }),
            8)
      << testing::PrintToString(wLancamentos);
  for (const char* l : {"302|DEMDOCOPRECRETIR|1164|0|18,52", "302|DEMDOCVOPRECOPE(6)|0|3101|1234,56",
                        "302|DEMDOCVOPRECOPE(6)|1101|0|1158,63"})
    EXPECT_NE(std::find(wLancamentos.begin(), wLancamentos.end(), l), wLancamentos.end())
        << l << "\n" << testing::PrintToString(wLancamentos);

  EXPECT_EQ(Demais("--empresa 2 --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 1; "), std::string::npos) << s;
  EXPECT_EQ(Documentos(2), std::vector<std::string>{"302|2024-03-15|202403"});
  EXPECT_EQ(Documentos(1), wEsperado);
  ConfereLivros("outra empresa");

  // The database as it was before: the references empty and the update's file not applied.
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    c.ExecSQL("update OKA_EMP_TMOVDEMAISDOC_F100 set BDREFLAN = null");
    c.ExecSQL("delete from TSCHEMA_ARQUIVOS where BDARQUIVO = '2910_demais_documentos_referencia.sql'");
  }
  ASSERT_EQ(Escrita("banco atualizar", s), 0) << s;
  EXPECT_EQ(Documentos(1), wEsperado);
  EXPECT_EQ(Documentos(2), std::vector<std::string>{"302|2024-03-15|202403"});
  ConfereLivros("banco atualizado");
}

// Without the account of the withheld IR the document is stored and the missing account told, but
// its value and withholdings post nothing (they would not balance); its own PIS and COFINS, which
// balance by themselves, are posted. The same for a second run and for another company.
TEST_F(ImportarDemaisDocumentosBancoNovo, AMissingWithholdingAccountLeavesTheUnbalancedPostingOut) {
  std::string s;
  const std::string a = GravaLinhas("servicos.txt", {ServicoRetido("401", "20240311")});
  const std::vector<std::string> wEsperado{"401|DEMDOCVOPRECCOF(6)|3202|2202|37,04",
                                           "401|DEMDOCVOPRECPIS(6)|3201|2201|8,02"};
  const struct {
    int Empresa;
    const char* Onde;
    const char* Resumo;
  } cExecucoes[] = {{1, "primeira importação", "documentos importados: 1; já gravados: 0; "},
                    {1, "segunda importação", "documentos importados: 0; já gravados: 1; "},
                    {2, "outra empresa", "documentos importados: 1; já gravados: 0; "}};
  for (const auto& [wEmpresa, wOnde, wResumo] : cExecucoes) {
    EXPECT_EQ(Demais("--empresa " + std::to_string(wEmpresa) + " --inicio 2024-03-01 --fim 2024-03-31 " +
                         teste::EmAspasShell(a),
                     s),
              0)
        << wOnde << s;
    EXPECT_NE(s.find(wResumo), std::string::npos) << wOnde << s;
    // The missing account is told whenever the document is written.
    EXPECT_EQ(s.find("DEMDOCOPRECRETIR não informada(s)") != std::string::npos,
              std::string(wResumo).rfind("documentos importados: 1", 0) == 0)
        << wOnde << s;
    EXPECT_EQ(Documentos(wEmpresa), std::vector<std::string>{"401|2024-03-11|202403"}) << wOnde;
    EXPECT_EQ(Lancamentos(wEmpresa), wEsperado) << wOnde << s;
    ConfereLivros(wOnde);
  }
}

// The F100 of the EFD Contribuições names the account of the document's posting (the revenue's
// credit) when the document has no account of its own, in F100 and 0500; a document moved to an
// SCP the company files apart (by "troca-global --scp") leaves the company's file for the SCP's,
// with its account. Twice each, the other company's file without the document; ledger and orphan
// checks after each step.
TEST_F(ImportarDemaisDocumentosBancoNovo, TheF100NamesThePostingsAccountAndGoesToItsSCP) {
  std::string s;
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    Conta(c, 7, "DEMDOCOPRECRETIR", 1164, 0);
    // The chart the office keeps in its accounting module (no command writes it).
    for (const char* a : {"(3, 3101, 'Receita de serviços', '3.1.01', 3101)", "(3, 1101, 'Clientes', '1.1.01', 1101)"})
      c.ExecSQL(std::string("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCLASSIFICACAO, BDCTALON) "
                            "values ") + a);
  }
  ASSERT_EQ(Escrita("empresa criar --codigo 8 --nome 'SCP da Demo' --cnpj 33444555000181 --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  for (const char* e : {"1", "2", "8"})
    ASSERT_EQ(Escrita(std::string("empresa sped-contribuicoes --natureza-pj 00 --atividade 1 --desde 202401 --incidencia "
                                  "1 --criterio 3 --codigo ") + e,
                      s),
              0)
        << s;
  const std::string a = GravaLinhas("servicos.txt", {ServicoRetido("302", "20240315")});
  for (const char* e : {"1", "2"}) {
    ASSERT_EQ(Demais(std::string("--empresa ") + e + " --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(a), s),
              0)
        << s;
    ConfereLivros(std::string("importação ") + e);
  }
  auto Exporta = [&](const std::string& prEmpresas) {
    std::string w;
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa " + prEmpresas + " --inicio 2024-03-01 --fim 2024-03-31 "
                      "--pasta " + teste::EmAspasShell(FPasta.string()),
                      w),
              0)
        << w;
  };
  auto Registros = [&](int prEmpresa, const std::vector<std::string>& prRegistros) {
    char n[64];
    std::snprintf(n, sizeof n, "SPED_CONTRIBUICOES_%06d_032024.txt", prEmpresa);
    std::ifstream f(FPasta / n, std::ios::binary);
    std::vector<std::string> w;
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      for (const auto& r : prRegistros)
        if (l.rfind(r, 0) == 0) w.push_back(l);
    }
    return w;
  };
  // The revenue's F100 with the account its posting credits, and that account in 0500 (its
  // nature and kind are the chart's, which keeps none here).
  const std::vector<std::string> cF100{
      "|0500|01032024|||1|3101|Receita de servi\xE7os|||",
      "|F100|1|1||15032024|1234,56|01|1234,56|0,6500|8,02|01|1234,56|3,0000|37,04|||3101||Consultoria 302|"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Exporta("1,2");
    EXPECT_EQ(Registros(1, {"|F100|", "|0500|"}), cF100);
    ConfereLivros("exportação");
  }

  // Company 1 files its SCP 4 (company 8) apart; the document goes to the SCP.
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    c.ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDDESCSCP, BDCODEMPSCP) values (1, 4, 202401, "
              "'SCP', 8)");
    c.ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDEXPORTAPORSCP = true where BDCODEMP = 1");
  }
  ASSERT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-recebidos "
                    "--scp :4",
                    s),
            0)
      << s;
  EXPECT_EQ(Linhas("select BDCODSCP, BDREFSOC from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1"),
            std::vector<std::string>{"4|202401"});
  ConfereLivros("troca-global --scp");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Exporta("1,8");
    EXPECT_EQ(Registros(1, {"|F100|"}), std::vector<std::string>{});
    EXPECT_EQ(Registros(8, {"|F100|", "|0500|"}), cF100);
    ConfereLivros("exportação por SCP");
  }
}

// The automatic cost-centre plan of each company, stored as the plan screen stores it (no command
// writes plans): company 1 splits revenues of type 6 60/40 over two accounts of its cost-centre plan
// 8, company 2 30/70 over accounts of its own plan 9. The postings of each imported document are
// split as the plan gives, with its accounts, once after a second run; the database routine that
// applies the plan to stored documents writes the lines the plan manager's save form gives the same
// documents (side as the document's screen stores it, the actions' accounts), the same when run again.
TEST_F(ImportarDemaisDocumentosBancoNovo, TheCompanysAutomaticCostCentrePlanAppliesAsTheSaveDoes) {
  GravaPlanosCC();
  // The lines the plan manager's save form gives the company's stored documents, as the document's
  // save stores them (2 credit, else 1).
  auto DoSalvar = [&](int prEmp) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    std::vector<std::string> w;
    for (const auto& d : c.ConsultaSQL("select BDNUMDOC, BDCHAVE, BDCODTER, BDCODTIPODOC, BDCONDPGTO, BDIND_OPER, "
                                       "BDVL_OPER, BDREFLAN from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " +
                                       std::to_string(prEmp) + " order by BDNUMDOC")) {
      TDadosNotaPlanoTrocaCC n;
      n.Empresa = prEmp;
      n.EditEmpresa = std::to_string(prEmp);
      n.Referencia = static_cast<int>(d[7].AsInt64Def());
      n.Chave = static_cast<int>(d[1].AsInt64Def());
      n.Terceiro = static_cast<int>(d[2].AsInt64Def());
      n.TipoDocumento = static_cast<int>(d[3].AsInt64Def());
      n.CondPgto = static_cast<int>(d[4].AsInt64Def());
      n.Movimento = d[5].AsInt64Def() == 1 ? tmDemDocOpAqui : tmDemDocOpRec;
      n.ValorContabil = d[6].AsCurrency();
      std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wPlano(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
      wPlano->SetConexao(&c);
      std::unique_ptr<TOKA_EMP_TMOVCCDEMDOCF100MGR> wCC(TOKA_EMP_TMOVCCDEMDOCF100MGR::CreateMgr(nullptr));
      wPlano->AplicaPlanoCCLancManual(n, wCC.get());
      for (const auto& l : wCC->Linhas())
        w.push_back(d[0].AsString() + "|" + std::to_string(l.BDORDEMCC) + "|" + std::to_string(l.BDCODCENTRO) + "|" +
                    std::to_string(l.BDCODTPCC) + "|" + l.BDVALOR.ToFixed(2, ',') + "|" +
                    l.BDPERCENTUAL.ToFixed(2, ',') + "|" + (l.BDDEBCRED == 'C' ? "2" : "1"));
    }
    return w;
  };
  const std::string a = GravaLinhas("servicos.txt", {ServicoRetido("501", "20240311"), ServicoRetido("502", "20240320")});
  // The cost-centre rows of the postings of a company's documents, each "centre account side value".
  auto RateioLancamentos = [&](int prEmp) {
    return Linhas("select c.BDCODCENTRO, c.BDCODTPCC, c.BDDEBCRED, cast(c.BDVALOR as numeric(18,2)) from "
                  "QNAB_EMPRESAS_TLANCC c join TOL_OKA_EMP_TMOVDEMAISDOC v on (v.BDCODEMP = c.BDCODEMP and v.BDCHAVE "
                  "= c.BDCHAVE) join QNAB_EMPRESAS_TLAN l on (l.BDCODEMP = c.BDCODEMP and l.BDCHAVE = c.BDCHAVE) "
                  "where c.BDCODEMP = " + std::to_string(prEmp) + " and v.BDFORMULA = 'DEMDOCVOPRECOPE(6)' and "
                  "l.BDCREDITO = 3101 order by 1, 2, 3, 4");
  };
  const struct {
    int Empresa;
    const char* Onde;
    std::vector<std::string> Rateio;
  } cExecucoes[] = {
      {1, "primeira importação", {"8|71|C|740,74", "8|71|C|740,74", "8|72|C|493,82", "8|72|C|493,82"}},
      {1, "segunda importação", {"8|71|C|740,74", "8|71|C|740,74", "8|72|C|493,82", "8|72|C|493,82"}},
      {2, "outra empresa", {"9|91|C|370,37", "9|91|C|370,37", "9|92|C|864,19", "9|92|C|864,19"}}};
  // Each company's documents' own cost-centre lines, as the plan gives them.
  const std::vector<std::string> cLinhas[] = {
      {"501|1|8|71|740,74|60,00|2", "501|2|8|72|493,82|40,00|2", "502|1|8|71|740,74|60,00|2",
       "502|2|8|72|493,82|40,00|2"},
      {"501|1|9|91|370,37|30,00|2", "501|2|9|92|864,19|70,00|2", "502|1|9|91|370,37|30,00|2",
       "502|2|9|92|864,19|70,00|2"}};
  std::string s;
  for (const auto& x : cExecucoes) {
    EXPECT_EQ(Demais("--empresa " + std::to_string(x.Empresa) + " --inicio 2024-03-01 --fim 2024-03-31 " +
                         teste::EmAspasShell(a),
                     s),
              0)
        << x.Onde << s;
    EXPECT_EQ(RateioLancamentos(x.Empresa), x.Rateio) << x.Onde << s;
    // The import stores the documents' own lines with them, once.
    EXPECT_EQ(Centros(x.Empresa), cLinhas[x.Empresa - 1]) << x.Onde << s;
    ConfereLivros(x.Onde);
  }
  // The same documents saved through the F100 manager as their screen saves them (the plan applied
  // to the document's lines, then the save): the same lines.
  for (int e : {1, 2}) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    TConexaoBanco::DefineAtual(&c);
    for (const auto& d : c.ConsultaSQL("select BDCHAVE from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " +
                                       std::to_string(e) + " order by BDCHAVE")) {
      TComponent wDono(nullptr);
      auto* m = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(&wDono, true);
      m->CommandText("select * from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + std::to_string(e) +
                     " and BDCHAVE = " + d[0].AsString());
      m->Open();
      TDadosNotaPlanoTrocaCC n;
      n.Empresa = e;
      n.EditEmpresa = std::to_string(e);
      n.Referencia = static_cast<int>(m->FieldByName("BDREFLAN").AsInteger());
      n.Chave = m->GetCHAVE();
      n.Terceiro = m->FieldByName("BDCODTER").AsInteger();
      n.TipoDocumento = m->FieldByName("BDCODTIPODOC").AsInteger();
      n.CondPgto = m->FieldByName("BDCONDPGTO").AsInteger();
      n.Movimento = m->GetIND_OPER() == 1 ? tmDemDocOpAqui : tmDemDocOpRec;
      n.ValorContabil = m->FieldByName("BDVL_OPER").AsCurrency();
      std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wPlano(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
      wPlano->SetConexao(&c);
      wPlano->AplicaPlanoCCLancManual(n, m->GetOKA_EMP_TMOVCCPADRAO());
      m->Edit();
      m->Post();
    }
    TConexaoBanco::DefineAtual(nullptr);
    EXPECT_EQ(Centros(e), cLinhas[e - 1]) << "tela " << e;
    ConfereLivros("salvo pela tela");
  }
  // The routine that applies the plan to stored documents, twice for each company.
  for (int wVez = 1; wVez <= 2; ++wVez)
    for (int e : {1, 2}) {
      {
        TConexaoBanco c;
        c.Conecta(FBanco.string());
        // The keys are private to the transaction: one block puts them and runs the routine.
        c.ExecSQL("execute block as declare l varchar(400); declare b boolean; begin insert into "
                  "TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) select BDCODEMP, BDCHAVE, 0 from "
                  "OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + std::to_string(e) +
                  "; execute procedure SP_APLICA_PLANO_CC_AUTO('DOC', " + std::to_string(e) +
                  ", 202403, 0, 0, 0, 0, 1) returning_values :l, :b; end");
      }
      EXPECT_EQ(Centros(e), cLinhas[e - 1]) << wVez << " " << e;
      EXPECT_EQ(Centros(e), DoSalvar(e)) << wVez << " " << e;
      ConfereLivros("plano aplicado pelo banco");
    }
}


// The same revenues by the F100 of an EFD Contribuições file ("importar sped", whose other
// documents pass through the import session before their commit): each keeps the lines its
// company's plan gives, once after a second run, and the other company its own.
TEST_F(ImportarDemaisDocumentosBancoNovo, TheEfdContribuicoesF100KeepsThePlansLinesThroughTheSession) {
  GravaPlanosCC();
  auto Arquivo = [&](const std::string& prCNPJ) {
    std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA|" + prCNPJ + "|SP|3550308||00|1|",
                                  "|0001|0|",
                                  "|0150|C1|CLIENTE|1058|12345678000195|||3550308||RUA A|1||CENTRO|",
                                  "|0990|4|",
                                  "|A001|1|",
                                  "|A990|2|",
                                  "|F001|0|",
                                  "|F010|" + prCNPJ + "|"};
    for (const char* d : {"11", "20"})
      w.push_back(std::string("|F100|1|C1||") + d + "032024|1234,56|01|1234,56|0,6500|8,02|01|1234,56|3,0000|37,04|"
                  "||||Receita de servi\xE7os|");
    w.push_back("|F990|" + std::to_string(w.size() - 8 + 1) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return GravaLinhas("efd-" + prCNPJ + ".txt", w);
  };
  const std::string a1 = Arquivo("11222333000181"), a2 = Arquivo("11444777000161");
  const std::vector<std::string> cLinhas[] = {
      {"-|1|8|71|740,74|60,00|2", "-|1|8|71|740,74|60,00|2", "-|2|8|72|493,82|40,00|2", "-|2|8|72|493,82|40,00|2"},
      {"-|1|9|91|370,37|30,00|2", "-|1|9|91|370,37|30,00|2", "-|2|9|92|864,19|70,00|2", "-|2|9|92|864,19|70,00|2"}};
  // The documents carry no number ("-"): each line "order centre account value percent side".
  auto Linhas = [&](int prEmp) {
    std::vector<std::string> w = Centros(prEmp);
    std::sort(w.begin(), w.end());
    return w;
  };
  const struct {
    int Empresa;
    const char* Onde;
    const std::string& Arq;
  } cExecucoes[] = {{1, "primeira importação", a1}, {1, "segunda importação", a1}, {2, "outra empresa", a2}};
  for (const auto& x : cExecucoes) {
    std::string s;
    EXPECT_EQ(Escrita("importar sped --empresa " + std::to_string(x.Empresa) + " " + teste::EmAspasShell(x.Arq), s),
              0)
        << x.Onde << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + std::to_string(x.Empresa)),
              2)
        << x.Onde << s;
    EXPECT_EQ(Linhas(x.Empresa), cLinhas[x.Empresa - 1]) << x.Onde << s;
    ConfereLivros(x.Onde);
  }
  EXPECT_EQ(Linhas(1), cLinhas[0]);
}

// A run that brings a new document for a company that already has one: each run's documents take
// keys of their own (none meets a stored one), each with its postings; the first file again stores
// nothing more; the other company the same; then the F100 of an EFD Contribuições file by
// "importar sped" after them, its documents under further keys of their own.
TEST_F(ImportarDemaisDocumentosBancoNovo, ANewDocumentOfALaterRunTakesAKeyOfItsOwn) {
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    Conta(c, 7, "DEMDOCOPRECRETIR", 1164, 0);
  }
  const std::string a = GravaLinhas("primeiro.txt", {ServicoRetido("601", "20240311")});
  const std::string b = GravaLinhas("segundo.txt", {ServicoRetido("602", "20240320")});
  // Each document with the count of its postings (the keys are the server's: distinct ones, checked
  // by the table's key and the ledger checks).
  auto Chaves = [&](int prEmp) {
    return Linhas("select coalesce(d.BDNUMDOC, '-'), (select count(*) from TOL_OKA_EMP_TMOVDEMAISDOC v "
                  "where v.BDCODEMP = d.BDCODEMP and v.BDCHAVEDEMDOC = d.BDCHAVE) from OKA_EMP_TMOVDEMAISDOC_F100 d "
                  "where d.BDCODEMP = " + std::to_string(prEmp) + " order by d.BDCHAVE");
  };
  const struct {
    int Empresa;
    const std::string& Arq;
    const char* Onde;
    const char* Resumo;
    std::vector<std::string> Esperado;
  } cExecucoes[] = {
      {1, a, "primeiro arquivo", "documentos importados: 1; já gravados: 0; ", {"601|8"}},
      {1, b, "segundo arquivo", "documentos importados: 1; já gravados: 0; ", {"601|8", "602|8"}},
      {1, a, "primeiro arquivo outra vez", "documentos importados: 0; já gravados: 1; ", {"601|8", "602|8"}},
      {2, b, "outra empresa, segundo arquivo", "documentos importados: 1; já gravados: 0; ", {"602|8"}},
      {2, a, "outra empresa, primeiro arquivo", "documentos importados: 1; já gravados: 0; ", {"601|8", "602|8"}}};
  std::string s;
  for (const auto& x : cExecucoes) {
    EXPECT_EQ(Demais("--empresa " + std::to_string(x.Empresa) + " --inicio 2024-03-01 --fim 2024-03-31 " +
                         teste::EmAspasShell(x.Arq),
                     s),
              0)
        << x.Onde << s;
    EXPECT_NE(s.find(x.Resumo), std::string::npos) << x.Onde << s;
    std::vector<std::string> w = Chaves(x.Empresa);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, x.Esperado) << x.Onde << s;
    ConfereLivros(x.Onde);
  }
  // The F100 of an EFD Contribuições file after them: two more documents of company 1
  // (their type has no accounts: no postings), beside the two of the layout, each with its postings.
  const std::string e = GravaLinhas(
      "efd.txt", {"|0000|006|0|||01032024|31032024|EMPRESA|11222333000181|SP|3550308||00|1|", "|0001|0|",
                  "|0150|C1|CLIENTE|1058|12345678000195|||3550308||RUA A|1||CENTRO|", "|0990|4|", "|A001|1|",
                  "|A990|2|", "|F001|0|", "|F010|11222333000181|",
                  "|F100|1|C1||12032024|2100,00|01|2100,00|0,6500|13,65|01|2100,00|3,0000|63,00||||Receita de servi\xE7os|",
                  "|F100|1|C1||21032024|3200,00|01|3200,00|0,6500|20,80|01|3200,00|3,0000|96,00||||Receita de servi\xE7os|",
                  "|F990|5|", "|9999|16|"});
  // The summary counts the other documents the run stored, and those an earlier run stored.
  const struct {
    const char* Vez;
    const char* Resumo;
  } cVezes[] = {{"importar sped", "documentos importados: 2; já gravados: 0; "},
                {"importar sped outra vez", "documentos importados: 0; já gravados: 2; "}};
  for (const auto& [wVez, wResumo] : cVezes) {
    EXPECT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(e), s), 0) << wVez << s;
    EXPECT_NE(s.find(wResumo), std::string::npos) << wVez << s;
    EXPECT_EQ(Valor("select count(distinct BDCHAVE) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1"), 4) << wVez << s;
    std::vector<std::string> w = Chaves(1);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, (std::vector<std::string>{"-|0", "-|0", "601|8", "602|8"})) << wVez << s;
    ConfereLivros(wVez);
  }
  std::vector<std::string> w = Chaves(2);
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{"601|8", "602|8"}));
}

// The company's payment plan, stored as the company and plan screens store it (no command sets
// them): company 1 splits in three every 30 days and deducts the withheld PIS, COFINS and CSLL from
// its installments; company 2 in two, at 15 and 45 days, without deductions.
TEST_F(ImportarDemaisDocumentosBancoNovo, TheCompanysPlanGivesEachDocumentTheInstallmentsItsScreenGives) {
  {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    Conta(c, 7, "DEMDOCOPRECRETIR", 1164, 0);
    c.ExecSQL("insert into TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) values (3, 3, 30)");
    c.ExecSQL("insert into TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) values (4, 2, 0)");
    c.ExecSQL("insert into TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) values (4, 1, 15)");
    c.ExecSQL("insert into TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) values (4, 2, 45)");
    c.ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDMANTERPARCELAS = 'FALSE', BDCODIGOPLA = 3, "
              "BDRETPARPIS = 'TRUE', BDRETPARCOFINS = 'TRUE', BDRETPARCSLL = 'TRUE' where BDCODEMP = 1");
    c.ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDMANTERPARCELAS = 'FALSE', BDCODIGOPLA = 4 "
              "where BDCODEMP = 2");
  }
  // A revenue on credit with withholdings, a rent paid in cash and a revenue of another condition
  // (no installments).
  auto Linha = [](const std::string& prNumero, const std::string& prCond, const std::string& prValor,
                  const std::string& prData) {
    return LinhaDemais({{1, "6"},       {2, "1"},      {3, "12.345.678/0001-95"}, {5, prData},
                        {6, prNumero},  {7, prCond},   {8, prValor},              {11, "01"},
                        {12, prValor},  {13, "0.65"},  {15, "01"},                {16, prValor},
                        {17, "3.00"},   {21, "Consultoria " + prNumero},          {23, "8.02"},
                        {25, "37.04"},  {27, "12.35"}, {29, "1"},                 {35, "18.52"},
                        {36, "1708"}});
  };
  const std::string a = GravaLinhas("parcelas.txt", {Linha("701", "P", "1234.56", "20240305"),
                                                     Linha("702", "V", "10500.00", "20240318"),
                                                     Linha("703", "X", "2000.00", "20240320")});
  auto Parcelas = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, p.BDORDEMPAR, p.BDPARCELAPAR, cast(p.BDDATAVENCTOPAR as varchar(10)), "
                  "cast(coalesce(p.BDVALORPAR, 0) as numeric(18, 2)), cast(coalesce(p.BDVALORBRUTO, 0) as "
                  "numeric(18, 2)), cast(coalesce(p.BDVALORRETPIS, 0) as numeric(18, 2)), cast(coalesce("
                  "p.BDVALORRETCOFINS, 0) as numeric(18, 2)), cast(coalesce(p.BDVALORRETCSLL, 0) as numeric(18, 2)), "
                  "p.BDCODIGOPLA from OKA_EMP_TMOVF100PAR p join OKA_EMP_TMOVDEMAISDOC_F100 d on d.BDCODEMP = "
                  "p.BDCODEMP and d.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2");
  };
  // Each document's count, net and gross total, first and last due date.
  auto Totais = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, count(*), cast(sum(p.BDVALORPAR) as numeric(18, 2)), cast(sum("
                  "p.BDVALORBRUTO) as numeric(18, 2)), cast(min(p.BDDATAVENCTOPAR) as varchar(10)), cast(max("
                  "p.BDDATAVENCTOPAR) as varchar(10)) from OKA_EMP_TMOVF100PAR p join OKA_EMP_TMOVDEMAISDOC_F100 d on "
                  "d.BDCODEMP = p.BDCODEMP and d.BDCHAVE = p.BDCHAVE where p.BDCODEMP = " + std::to_string(prEmp) +
                  " group by 1 order by 1");
  };
  const std::vector<std::string> cTotais[] = {
      // 1234.56 - 8.02 - 37.04 - 12.35 and 10500.00 - the same withholdings, three times 30 days.
      {"701|3|1177,15|1234,56|2024-04-04|2024-06-03", "702|3|10442,59|10500,00|2024-04-17|2024-06-16"},
      {"701|2|1234,56|1234,56|2024-03-20|2024-04-19", "702|2|10500,00|10500,00|2024-04-02|2024-05-02"}};
  std::string s;
  const struct {
    int Empresa;
    const char* Onde;
    const char* Resumo;
  } cExecucoes[] = {{1, "primeira importação", "documentos importados: 3; já gravados: 0; "},
                    {1, "segunda importação", "documentos importados: 0; já gravados: 3; "},
                    {2, "outra empresa", "documentos importados: 3; já gravados: 0; "}};
  std::vector<std::string> wPrimeira;
  for (const auto& x : cExecucoes) {
    EXPECT_EQ(Demais("--empresa " + std::to_string(x.Empresa) + " --inicio 2024-03-01 --fim 2024-03-31 " +
                         teste::EmAspasShell(a),
                     s),
              0)
        << x.Onde << s;
    EXPECT_NE(s.find(x.Resumo), std::string::npos) << x.Onde << s;
    EXPECT_EQ(Totais(x.Empresa), cTotais[x.Empresa - 1]) << x.Onde << s;
    if (wPrimeira.empty()) wPrimeira = Parcelas(1);
    // Company 1's installments are those of its first run.
    EXPECT_EQ(Parcelas(1), wPrimeira) << x.Onde;
    ConfereLivros(x.Onde);
  }
  EXPECT_EQ(wPrimeira.size(), 6u);

  // The same documents on their screen: the installment grid of the document with the company
  // edit filled, "Gerar parcelas" with the company's plan, the document's value, date and
  // withholdings.
  const struct {
    int Empresa, Plano, Qtd, Dias;
  } cPlanos[] = {{1, 3, 3, 30}, {2, 4, 2, 0}};
  for (const auto& p : cPlanos) {
    SCOPED_TRACE("tela da empresa " + std::to_string(p.Empresa));
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    TConexaoBanco::DefineAtual(&c);
    std::vector<std::string> wTela;
    const auto wDocs = c.ConsultaSQL("select d.BDCHAVE, d.BDNUMDOC, d.BDVL_OPER, d.BDDT_OPER, coalesce(r.BDVLRPIS, 0), "
                                       "coalesce(r.BDVLRCOFINS, 0), coalesce(r.BDVLRCSOCIAL, 0), coalesce(r.BDVLRIR, 0), "
                                       "coalesce(r.BDISSRET, 0) from OKA_EMP_TMOVDEMAISDOC_F100 d left join "
                                       "OKA_EMP_TMOVDEMRET r on r.BDCODEMP = d.BDCODEMP and r.BDCHAVE = d.BDCHAVE where "
                                       "d.BDCODEMP = " + std::to_string(p.Empresa) +
                                       " and d.BDNUMDOC in ('701', '702') order by d.BDNUMDOC");
    ASSERT_EQ(wDocs.size(), 2u);
    for (const auto& d : wDocs) {
      TComponent wDono(nullptr);
      auto* P = TMovParDemDocMGR::CreateMgr(&wDono, false, false, true);
      TEdit wEmpresa(nullptr);
      wEmpresa.SetText(std::to_string(p.Empresa));
      P->SetCODEMPMGR(&wEmpresa);
      P->setRetencoes(d[4].AsCurrency().ToDouble(), d[5].AsCurrency().ToDouble(), d[6].AsCurrency().ToDouble(),
                      d[7].AsCurrency().ToDouble(), d[8].AsCurrency().ToDouble(), 0, 0, tmDemDocOpRec);
      P->GerarParcelas(Variant(p.Empresa), d[0], Variant(p.Qtd), p.Dias > 0 ? Variant(p.Dias) : Variant(),
                       Variant(p.Plano), d[2].AsCurrency().ToDouble(), 0, TDateTime(),
                       d[3].AsDateTime(), nullptr, nullptr, d[1].AsString());
      EXPECT_EQ(P->RecordCount(), p.Qtd) << d[1].AsString();
      for (P->First(); !P->Eof(); P->Next()) {
        auto v = [&](const char* prCampo) { return P->FieldByName(prCampo).AsCurrency().ToFixed(2); };
        wTela.push_back(d[1].AsString() + "|" + P->FieldByName("BDORDEMPAR").AsString() + "|" +
                        P->FieldByName("BDPARCELAPAR").AsString() + "|" +
                        FormatDateTime("yyyy-mm-dd", P->FieldByName("BDDATAVENCTOPAR").AsDateTime()) + "|" +
                        v("BDVALORPAR") + "|" + v("BDVALORBRUTO") + "|" + v("BDVALORRETPIS") + "|" +
                        v("BDVALORRETCOFINS") + "|" + v("BDVALORRETCSLL") + "|" +
                        P->FieldByName("BDCODIGOPLA").AsString());
      }
    }
    TConexaoBanco::DefineAtual(nullptr);
    EXPECT_EQ(wTela, Parcelas(p.Empresa));
  }
}

}  // namespace ImportarDemaisDocumentosComandoTest_
}  // namespace escrita
