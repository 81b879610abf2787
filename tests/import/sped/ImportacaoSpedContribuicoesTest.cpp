// The registers of an EFD Contribuições file that become entries of their own, read through the
// importer and confirmed through the review without a screen: service documents of block A (A100
// with its A110, A120 and A170 lines) as service entries with their natures, payment conditions and
// dates; other documents of F100 as other-document entries; a second run of the same file and
// another company.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "support/PlanoEstadualTeste.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedContribuicoesTest_ {

// An A100 line: kind (0 taken, 1 rendered), participant, situation, number, document and execution
// dates, value, payment indicator, then amounts of fields 14 to 21 by number.
std::string A100(const std::string& prOper, const std::string& prPart, const std::string& prSit,
                 const std::string& prNum, const std::string& prDataDoc, const std::string& prDataExe,
                 const std::string& prValor, const std::string& prPgto, const std::map<int, std::string>& prValores = {}) {
  std::vector<std::string> f(22);
  f[1] = "A100";
  f[2] = prOper;
  f[3] = prOper == "0" ? "1" : "0";
  f[4] = prPart;
  f[5] = prSit;
  f[6] = "A";
  f[8] = prNum;
  f[10] = prDataDoc;
  f[11] = prDataExe;
  f[12] = prValor;
  f[13] = prPgto;
  for (const auto& [i, v] : prValores) f[i] = v;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

// The file of March 2024 of a company: its 0000 in the EFD Contribuições layout, then the lines.
std::vector<std::string> Arquivo(const std::string& prCNPJ, const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|",
                                "|0001|0|",
                                "|0150|F1|PRESTADOR DO RIO|1058|11222333000181|||3304557||RUA A|1||CENTRO|",
                                "|0150|F2|PRESTADOR DE SAO PAULO|1058|22333444000172|||3550308||RUA B|2||CENTRO|",
                                "|0150|F3|TOMADOR DO EXTERIOR|1058|33444555000163|||9999999||RUA C|3||CENTRO|",
                                "|0200|S1|SERVICO DE CONSULTORIA||||09|||||",
                                "|0990|7|"};
  w.insert(w.end(), prLinhas.begin(), prLinhas.end());
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportacaoSpedContribuicoes : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedContribuicoes() : TExecucaoSpedTeste("sped-contrib") {}

  void SetUp() override {
    const std::string wSP = UF("SP"), wRJ = UF("RJ"), wEX = UF("EX");
    ASSERT_FALSE(wSP.empty());
    ASSERT_FALSE(wRJ.empty());
    ASSERT_FALSE(wEX.empty());
    teste::PrestadoresSpedTeste(Con(), wSP, wRJ, wEX);
    for (const char* e : {"(1, 'Matriz', '12.345.678/0001-95')", "(4, 'Outra', '98.765.432/0001-98')"})
      SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES ") +
          std::string(e).substr(0, std::string(e).size() - 1) + ", 3550308, " + wSP + ")");
    // The code tables of the A170 lines: internal codes told apart from the file's (an office's
    // rows of CST 49 and 50, kept when the official rows came).
    SQL("DELETE FROM OKA_BASE_TTABCSTPIS WHERE BDCSTPIS IN ('49', '50')");
    SQL("DELETE FROM OKA_BASE_TTABCSTCOF WHERE BDCSTCOF IN ('49', '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (50, '49')");
    SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (150, '50')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (50, '49')");
    SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (250, '50')");
    SQL("INSERT INTO OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDNAT_BC_CRED_EXP) VALUES (31, 1)");
    SQL("INSERT INTO OKA_BASE_TAB_IND_ORIG_CRED (BDIND_ORIG_CRED, BDINDICADOR) VALUES (7, 0)");
    // Both companies keep product lines: the file's 0200 items are registered.
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  }

  // An attended EFD Contribuições run of March 2024 with every option on; the review confirms
  // without a screen. Cancelled documents without participant take participant 45.
  // Company 2, the head office's branch (CNPJ 12.345.678/0002-76, in SP), keeping entries and exits
  // of January 2024.
  void RegistraFilial() {
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Filial', "
        "'12.345.678/0002-76', 3550308, " + UF("SP") + ")");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (2, 202401, "
        "'TRUE', 'TRUE')");
  }
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, FCaixas);
    w->SetTipoSped(SpedEFD);
    w->SetIsSpedContribuicoes(true);
    auto* wCanc = Controle<TEdit_Codigo_Search_KVT>();
    wCanc->SetText("45");
    w->SetEditCodTerNotasCanc(wCanc);
    auto* wEspecie = Controle<TEdit>();
    wEspecie->SetText("NFSE");
    w->SetEditServicoEspecie(wEspecie);
    return w;
  }

  // Service entries of a company with their item line, one text per document, by number.
  std::vector<std::string> Servicos(int prEmp) {
    return Linhas("SELECT S.BDNUMDOCINI, S.BDTIPLAN, S.BDCODTER, S.BDCODSITNF, S.BDCONDPGTO, CAST(S.BDDATAEMISSAO AS "
                  "VARCHAR(10)), CAST(S.BDDT_EXE_SERV AS VARCHAR(10)), S.BDESPECIE, S.BDCODCID, S.BDCODTIPO, "
                  "I.BDCODNAT, CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), CAST(I.BDVLRPIS AS NUMERIC(18,2)), "
                  "CAST(I.BDVLRISSSER AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSER S LEFT JOIN OKA_EMP_TMOVSERITENS I ON "
                  "I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE WHERE S.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY S.BDNUMDOCINI, I.BDORDEM");
  }
  // The block A complements of a company's service entries, by document number.
  std::vector<std::string> Complementos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto r = Linhas("SELECT 'A110', S.BDNUMDOCINI, A.BDORDEMA110, A.BDTXT_COMPL FROM OKA_EMP_TA110 A JOIN OKA_EMP_TMOVSER S "
                    "ON S.BDCODEMP = A.BDCODEMP AND S.BDCHAVE = A.BDCHAVE WHERE A.BDCODEMP = " + e + " ORDER BY 2, 3");
    for (auto& l : Linhas("SELECT 'A120', S.BDNUMDOCINI, CAST(A.BDVL_TOT_SERV AS NUMERIC(18,2)), CAST(A.BDDT_PAG_PIS AS "
                          "VARCHAR(10)), A.BDLOC_EXE_SERV FROM OKA_EMP_TA120 A JOIN OKA_EMP_TMOVSER S ON S.BDCODEMP = "
                          "A.BDCODEMP AND S.BDCHAVE = A.BDCHAVE WHERE A.BDCODEMP = " + e + " ORDER BY 2"))
      r.push_back(l);
    for (auto& l : Linhas("SELECT 'A170', S.BDNUMDOCINI, A.BDNUM_ITEM, A.BDDESCR_COMPL, CAST(A.BDVL_ITEM AS "
                          "NUMERIC(18,2)), CAST(A.BDVL_PIS AS NUMERIC(18,2)), A.BDCODCSTPIS, A.BDCODCSTCOF, A.BDNAT_BC_CRED, A.BDIND_ORIG_CRED, P.BDCODSAIDA FROM "
                          "OKA_EMP_TA170 A JOIN OKA_EMP_TMOVSER S ON S.BDCODEMP = A.BDCODEMP AND S.BDCHAVE = A.BDCHAVE "
                          "LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = A.BDCODEMP AND P.BDCODPROD = A.BDCODPROD WHERE A.BDCODEMP = " + e + " ORDER BY 2, 3"))
      r.push_back(l);
    return r;
  }
  std::vector<std::string> DemaisDocumentos(int prEmp) {
    return Linhas("SELECT CAST(D.BDDT_OPER AS VARCHAR(10)), D.BDIND_OPER, D.BDCODTER, D.BDCODTIPODOC, D.BDCODCSTPIS, "
                  "CAST(D.BDVL_OPER AS NUMERIC(18,2)), CAST(D.BDVLR_PIS AS NUMERIC(18,2)), D.BDNAT_BC_CRED, "
                  "D.BDIND_ORIG_CRED, D.BDDESC_DOC_OPER FROM OKA_EMP_TMOVDEMAISDOC_F100 D WHERE D.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY D.BDDT_OPER, D.BDVL_OPER");
  }
};

// The service documents of the fixture: natures by the participant's state and the kind, payment
// conditions, dates, a cancelled one without participant and one outside the period.
std::vector<std::string> LinhasServicos() {
  return {"|A001|0|",
          "|A010|" + std::string("CNPJ") + "|",
          // Taken from another state (RJ), paid in instalments; with its complements and item.
          A100("0", "F1", "00", "101", "05032024", "06032024", "1000,00", "1",
               {{15, "1000,00"}, {16, "16,50"}, {18, "76,00"}, {21, "50,00"}}),
          "|A110|INF1|Serviço tomado do Rio|",
          "|A120|1000,00|1000,00|16,50|10032024|1000,00|76,00|10032024|1|",
          "|A170|1|S1|Consultoria mensal|1000,00|0,00|01|0|50|1000,00|1,65|16,50|50|1000,00|7,60|76,00||",
          // Rendered abroad, payment indicator 9.
          A100("1", "F3", "00", "102", "10032024", "10032024", "500,00", "9"),
          // Rendered in the company's state, without dates: the period's end.
          A100("1", "F2", "00", "103", "", "", "200,00", "0"),
          // Cancelled, without participant: the default participant (RJ) drives the nature.
          A100("0", "", "02", "104", "15032024", "15032024", "0,00", "0"),
          // Outside the period: skipped with its children.
          A100("0", "F1", "00", "105", "10022024", "10022024", "70,00", "0"),
          "|A110|INF2|Não importado|",
          "|A170|1|S1|Não importado|70,00|0,00|||50|70,00|1,65|1,16|50|70,00|7,60|5,32||",
          "|A990|12|"};
}

std::vector<std::string> ComCNPJ(std::vector<std::string> prLinhas, const std::string& prCNPJ) {
  for (std::string& l : prLinhas)
    if (l == "|A010|CNPJ|") l = "|A010|" + prCNPJ + "|";
  return prLinhas;
}

TEST_F(ImportacaoSpedContribuicoes, ServiceDocumentsBecomeServiceEntriesByTheStatesOfCompanyAndParticipant) {
  const std::vector<std::string> wServicos = {
      "101|1|45|0|1|2024-03-05|2024-03-06|NFSE|3304557|104|2933000|1000|16,5|50",
      "102|0|47|0|2|2024-03-10|2024-03-10|NFSE|9999999|104|7933000|500|0|0",
      "103|0|46|0|0|2024-03-31|2024-03-31|NFSE|3550308|104|5933000|200|0|0",
      "104|1|45|2|0|2024-03-15|2024-03-15|NFSE|3550308|104|2933000|0|0|0"};
  const std::vector<std::string> wComplementos = {"A110|101|1|Serviço tomado do Rio", "A120|101|1000|2024-03-10|1",
                                                  "A170|101|1|Consultoria mensal|1000|16,5|150|250|31|7|S1"};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195"}, {"outra empresa", 4, "98765432000198"}}) {
    auto w = Importador(c.FEmpresa, Grava(Arquivo(c.FCNPJ, ComCNPJ(LinhasServicos(), c.FCNPJ))));
    w->Execute();
    EXPECT_EQ(Servicos(c.FEmpresa), wServicos) << c.FNome;
    EXPECT_EQ(Complementos(c.FEmpresa), wComplementos) << c.FNome;
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    ConfereLivros();
  }
  EXPECT_EQ(Servicos(1), wServicos);
}

}  // namespace ImportacaoSpedContribuicoesTest_

namespace ImportacaoSpedContribuicoesTest_ {

TEST_F(ImportacaoSpedContribuicoes, ASecondRunOfTheSameFileAddsNoServiceEntry) {
  const std::string wArq = Grava(Arquivo("12345678000195", ComCNPJ(LinhasServicos(), "12345678000195")));
  Importador(1, wArq)->Execute();
  const auto wServicos = Servicos(1);
  const auto wComplementos = Complementos(1);
  ASSERT_EQ(wServicos.size(), 4u);
  FRetidas.clear();
  Importador(1, wArq)->Execute();
  EXPECT_EQ(Servicos(1), wServicos) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(Complementos(1), wComplementos);
  ConfereLivros();
}

// An F100 line: indicator, participant, date, value, CST of PIS, PIS, credit base, credit origin and
// description; the COFINS fields repeat the PIS ones.
std::string F100(const std::string& prInd, const std::string& prPart, const std::string& prData,
                 const std::string& prValor, const std::string& prCredito, const std::string& prOrigem,
                 const std::string& prDescricao) {
  return "|F100|" + prInd + "|" + prPart + "|S1|" + prData + "|" + prValor + "|50|" + prValor + "|1,65|1,65|50|" +
         prValor + "|7,60|7,60|" + prCredito + "|" + prOrigem + "|||" + prDescricao + "|";
}

TEST_F(ImportacaoSpedContribuicoes, OtherDocumentsBecomeOtherDocumentEntriesByIndicatorDateAndType) {
  SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (5, 'Aluguel')");
  SQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) VALUES (6, 'Receita de serviços')");
  const std::vector<std::string> wLinhas = {
      "|F001|0|", "|F010|CNPJ|",
      // An acquisition dated before the period is imported; its type found by description.
      F100("0", "F1", "10022024", "100,00", "04", "0", "Aluguel"),
      // A revenue dated before the period is not.
      F100("1", "F1", "10022024", "200,00", "", "", "Aluguel"),
      // A revenue without a registered description takes the option's type of its operation; the
      // credit origin of import is kept.
      F100("1", "F2", "15032024", "300,00", "", "1", "Venda avulsa"),
      // No date: the period's end; no participant.
      F100("2", "", "", "400,00", "", "", ""),
      "|F990|6|"};
  // The credit origin is the key of its row in the origins' table: 7 for the domestic market (the
  // fixture's row of indicator 0), the indicator plus one for import, which has no row.
  const std::vector<std::string> wEsperadas = {"2024-02-10|1|45|5|50|100|1,65|4|7|Aluguel",
                                               "2024-03-15|2|46|6|50|300|1,65|null|2|Venda avulsa",
                                               "2024-03-31|3|null|6|50|400|1,65|null|null|null"};
  for (int wEmp : {1, 4}) {
    const std::string wCNPJ = wEmp == 1 ? "12345678000195" : "98765432000198";
    std::vector<std::string> l = wLinhas;
    l[1] = "|F010|" + wCNPJ + "|";
    auto w = Importador(wEmp, Grava(Arquivo(wCNPJ, l)));
    auto* wSujeito = Controle<TEdit>();
    wSujeito->SetText("6");
    w->SetEditSujeitoPag(wSujeito);
    auto* wNaoSujeito = Controle<TEdit>();
    wNaoSujeito->SetText("6");
    w->SetEditNaoSujeitoPag(wNaoSujeito);
    w->Execute();
    EXPECT_EQ(DemaisDocumentos(wEmp), wEsperadas) << wEmp;
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedContribuicoesTest_

namespace ImportacaoSpedContribuicoesTest_ {

// An F200 sale of unit "Apto 101" of "Residencial Sol" to participant 45 under contract C-1 of
// 10/03/2024, with the period's amount received.
std::string F200(const std::string& prRecebido, const std::string& prPIS) {
  return "|F200|01|01|Residencial Sol|Apto 101|C-1|11222333000181|10032024|250000,00|0,00|" + prRecebido + "|01|" +
         prRecebido + "|0,65|" + prPIS + "|01|" + prRecebido + "|3,00|0,00|4,00|02|Venda na planta|";
}

TEST_F(ImportacaoSpedContribuicoes, ARealEstateSaleIsStoredOnceWithOnePaymentPerPeriod) {
  SQL("INSERT INTO OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) VALUES (4, '01')");
  SQL("INSERT INTO OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) VALUES (5, '02')");
  SQL("INSERT INTO OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO, BDTIPOOPERIMOB, BDTIPOOPEREXP) VALUES (90, "
      "'Venda a prazo', 2, '01')");
  // An office's rows of CST 01 under keys of its own.
  SQL("DELETE FROM OKA_BASE_TTABCSTPIS WHERE BDCSTPIS = '01'");
  SQL("DELETE FROM OKA_BASE_TTABCSTCOF WHERE BDCSTCOF = '01'");
  SQL("INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) VALUES (101, '01')");
  SQL("INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) VALUES (201, '01')");
  for (int e : {1, 4}) {
    const std::string c = std::to_string(e);
    SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = 8 WHERE BDCODEMP = " + c);
    SQL("INSERT INTO OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDTIPOEMPREEND, "
        "BDCODNATEMPREEND) VALUES (" + c + ", 3, 'Residencial Sol', 4, 5)");
    SQL("INSERT INTO OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) VALUES (" +
        c + ", 3, 7, 'Apto 101')");
  }
  SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) VALUES "
      "(1, 8, 'OPEIMOB(2)', 101, 201)");
  SQL("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPGTO, BDCLASSIFBUSCA) VALUES "
      "(5, 8, 'PGTOIMOB', 150, '01.001.000000002.000000001.A1')");
  auto Operacoes = [this](int prEmp) {
    return Linhas("SELECT O.BDCODEMPREENDIMENTO, O.BDCODIGOUNIIMOB, O.BDNRCONTRATO, CAST(O.BDDATACONTRATO AS "
                  "VARCHAR(10)), O.BDCODTER, O.BDTIPOOPERIMOB, CAST(O.BDVLRINCIALVENDA AS NUMERIC(18,2)), O.BDCODTIPO, "
                  "O.BDINFCOMPLEMENTAR FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O WHERE O.BDCODEMP = " +
                  std::to_string(prEmp));
  };
  // The payments with the operation they belong to, in the order the server numbered them.
  auto Pagamentos = [this](int prEmp) {
    return Linhas("SELECT O.BDNRCONTRATO, CAST(P.BDDATAPGTO AS VARCHAR(10)), CAST(P.BDVLRTOTRECPAR AS "
                  "NUMERIC(18,2)), CAST(P.BDVLRPIS AS NUMERIC(18,2)), P.BDCODCSTPIS, P.BDCODCSTCOF FROM "
                  "OKA_EMP_TMOVOPIMOBI_F200_PGTO P LEFT JOIN OKA_EMP_TMOVOPIMOBILIARIA_F200 O ON O.BDCODEMP = "
                  "P.BDCODEMP AND O.BDCHAVE = P.BDCHAVE WHERE P.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY P.BDORDEMPGTO");
  };
  const std::vector<std::string> wOperacao = {"3|7|C-1|2024-03-10|45|2|250000|104|Venda na planta"};
  for (int wEmp : {1, 4}) {
    const std::string wCNPJ = wEmp == 1 ? "12345678000195" : "98765432000198";
    auto wArquivo = [&](const std::string& prIni, const std::string& prFim, const std::string& prRecebido,
                        const std::string& prPIS) {
      std::vector<std::string> l = Arquivo(wCNPJ, {"|F001|0|", "|F010|" + wCNPJ + "|", F200(prRecebido, prPIS), "|F990|4|"});
      l[0] = "|0000|006|0|||" + prIni + "|" + prFim + "|EMPRESA TESTE|" + wCNPJ + "|SP|3550308||00|1|";
      return Grava(l);
    };
    // March: the new operation with its first payment.
    Importador(wEmp, wArquivo("01032024", "31032024", "10000,00", "65,00"))->Execute();
    EXPECT_EQ(Operacoes(wEmp), wOperacao) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(Pagamentos(wEmp), (std::vector<std::string>{"C-1|2024-03-31|10000|65|101|201"}));
    // The same file again: the payment of the period's last day is found, nothing is added.
    Importador(wEmp, wArquivo("01032024", "31032024", "10000,00", "65,00"))->Execute();
    EXPECT_EQ(Operacoes(wEmp), wOperacao);
    EXPECT_EQ(Pagamentos(wEmp), (std::vector<std::string>{"C-1|2024-03-31|10000|65|101|201"}));
    // April: the stored operation takes the next payment.
    auto w = Importador(wEmp, wArquivo("01042024", "30042024", "12000,00", "78,00"));
    w->SetDataIni(EncodeDate(2024, 4, 1));
    w->SetDataFim(EncodeDate(2024, 4, 30));
    w->Execute();
    EXPECT_EQ(Operacoes(wEmp), wOperacao);
    EXPECT_EQ(Pagamentos(wEmp), (std::vector<std::string>{"C-1|2024-03-31|10000|65|101|201",
                                                          "C-1|2024-04-30|12000|78|101|201"}))
        << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(DISTINCT BDORDEMPGTO) FROM OKA_EMP_TMOVOPIMOBI_F200_PGTO WHERE BDCODEMP = " +
                             std::to_string(wEmp)).AsInteger(), 2);
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedContribuicoesTest_

namespace ImportacaoSpedContribuicoesTest_ {

// The service taken of document 101, read from the file into company 1, and the same service given
// to the service writers as a service-note import gives them, into company 4 and confirmed with the
// server's keys: the header and item columns both paths write are the same.
TEST_F(ImportacaoSpedContribuicoes, AServiceOfTheFileIsStoredAsTheServiceNoteImportStoresIt) {
  Importador(1, Grava(Arquivo("12345678000195", ComCNPJ(LinhasServicos(), "12345678000195"))))->Execute();
  {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoServicoMGR::CreateMgr(wSessao, true, true);
    auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    auto* C = new TImportacaoLancamentoServico(wSessao);
    C->SetDAOLancamento(H);
    C->SetInconsistencias(new TInconsistencias_KVT(wSessao));
    C->InicializaVariaveis();
    C->SetCodEmpLay(4);
    C->SetTIPLANLay(1);
    C->SetCodTerLay(45);
    C->SetAltCodTerLay(0);
    C->SetCNPJTerLay("11.222.333/0001-81");
    C->SetEspecieLay("NFSE");
    C->SetCODSITNFLay(0);
    C->SetSerieLay("A");
    C->SetNumDocIniLay(Variant(std::string("101")));
    C->SetNumDocFimLay(Variant(std::string("101")));
    C->SetDT_EXE_SERVLay(EncodeDate(2024, 3, 6));
    C->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    C->SetCondPgtoLay(1);
    C->SetCODCIDLay(3304557);
    C->SetCodTipoLay(104);
    C->SetRegistro(false, false);
    const int wChave = H->FN("BDCHAVE").AsInteger();
    auto* T = new TImportacaoItemLancamentoServico(wSessao);
    T->SetDAOItem(I);
    T->SetDAOLancPadrao(H);
    T->InicializaVariaveis();
    T->SetCodEmpLay(4);
    T->SetChaveLay(wChave);
    T->SetCodNatLay(2933000);
    T->SetVlrContabLay(Currency::Parse("1000"));
    T->SetBCISSSERLay(Currency::Parse("1000"));
    T->SetVlrPISLay(Currency::Parse("16.5"));
    T->SetVlrCofinsLay(Currency::Parse("76"));
    T->SetVLRISSSERLay(Currency::Parse("50"));
    T->SetRegistro(true, true, false, false);
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(4), Variant(wChave)}));
    TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(4, 0, 1));
    H->CommitRetanning();
  }
  auto Servico = [this](int prEmp) {
    return Linhas("SELECT S.BDTIPLAN, S.BDCODTER, S.BDESPECIE, S.BDSERIE, S.BDNUMDOCINI, S.BDNUMDOCFIM, CAST(S.BDDATAEMISSAO "
                  "AS VARCHAR(10)), CAST(S.BDDT_EXE_SERV AS VARCHAR(10)), S.BDCONDPGTO, S.BDCODSITNF, S.BDCODCID, "
                  "S.BDCODTIPO, S.BDCODSTATUSLAN, CAST(S.BDVALORNOTA AS NUMERIC(18,2)), I.BDORDEM, I.BDCODNAT, "
                  "CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), CAST(I.BDBCISSSER AS NUMERIC(18,2)), CAST(I.BDVLRISSSER AS "
                  "NUMERIC(18,2)), CAST(I.BDVLRPIS AS NUMERIC(18,2)), CAST(I.BDVLRCOFINS AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TMOVSER S JOIN OKA_EMP_TMOVSERITENS I ON I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE "
                  "WHERE S.BDCODEMP = " + std::to_string(prEmp) + " AND S.BDNUMDOCINI = '101'");
  };
  const auto wNota = Servico(4);
  ASSERT_EQ(wNota.size(), 1u);
  EXPECT_EQ(Servico(1), wNota);
  ConfereLivros();
}

}  // namespace ImportacaoSpedContribuicoesTest_

namespace ImportacaoSpedContribuicoesTest_ {

// A goods exit of a C010 block: a C100 of model 55 to participant F2, number prNum, of 100,00, with
// one C170 item of CFOP 5102 taxed at 18%.
std::vector<std::string> SaidaMercadoria(const std::string& prCNPJ, int prNum) {
  const std::string n = std::to_string(prNum);
  const std::string wChave = teste::ComDigitoChave("352403" + prCNPJ + "55001" + std::string(9 - n.size(), '0') + n + "100000000");
  return {"|C010|" + prCNPJ + "|2|",
          "|C100|1|0|F2|55|00|1|" + n + "|" + wChave + "|10032024|10032024|100,00|0|0|0|100,00|9|0|0|0|100,00|18,00|0|0|0|"
          "1,65|7,60|0|0|",
          "|C170|1|P1|PRODUTO|1|UN|100,00|0|0|000|5102||100,00|18,00|18,00|0|0|0|0||||0|0|0|01|100,00|1,65|||1,65|01|"
          "100,00|7,60|||7,60||"};
}

// An establishment of the file (0140) with the participant and item its documents name.
std::vector<std::string> Estabelecimento(const std::string& prCodigo, const std::string& prCNPJ) {
  return {"|0140|" + prCodigo + "|" + prCodigo + "|" + prCNPJ + "|SP||3550308|||",
          "|0150|F2|PRESTADOR DE SAO PAULO|1058|22333444000172|||3550308||RUA B|2||CENTRO|", "|0190|UN|UNIDADE|",
          "|0200|P1|PRODUTO||||00|||||"};
}

// A file of the head office that holds a block of its branch: the branch's documents are imported
// by a pass of the same run into the branch's company, and are stored as the branch's own file
// stores them. The head office has a state plan whose action puts an observation and an adjustment
// on each exit; the branch has none, so its exit gets neither, whichever file brought it.
TEST_F(ImportacaoSpedContribuicoes, TheBranchOfTheFileGetsTheStatePlanOfItsOwnCompany) {
  const std::string M = "12345678000195", F = "12345678000276";
  RegistraFilial();
  teste::NaturezasSpedTeste(Con(), {5102000});
  teste::PlanoEstadualSPTeste(FDono.get(), Con(), 1);
  // The action names a registered observation instead of generating one.
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEXP, BDNOMEOBS) VALUES (777, 'SP777', 'Observação SP')");
  SQL("UPDATE OKA_BASE_TPLANOACOESCATSP SET BDGERAROBSERVACAO = 'FALSE', BDCODOBSC195 = 777");
  auto wArquivo = [&](const std::string& prCNPJ, const std::vector<std::vector<std::string>>& prBlocos) {
    std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|",
                                  "|0001|0|"};
    for (const auto& b : prBlocos) w.insert(w.end(), b.begin(), b.end());
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return Grava(w);
  };
  // Per exit of the company, its item line and the observations and adjustments it got; the
  // document's number left out, so that exits of different numbers compare.
  auto Saidas = [this](int prEmp, int prNum) {
    const std::string wOnde = " where h.BDCODEMP = " + std::to_string(prEmp) + " and h.BDNUMDOCINI = " +
                              std::to_string(prNum);
    auto w = Linhas("select i.BDORDEM, i.BDCODNAT, cast(i.BDVLRCONTAB as numeric(18, 2)), cast(i.BDBASEICMS as "
                    "numeric(18, 2)), cast(i.BDVLRICMS as numeric(18, 2)) from OKA_EMP_TMOVSAIITENS i join "
                    "OKA_EMP_TMOVSAI h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE" + wOnde + " order by 1");
    for (auto& l : Linhas("select o.BDORDEMOBS, o.BDCODOBS, o.BDCODTIPO from OKA_EMP_TC195SAI o join OKA_EMP_TMOVSAI h "
                          "on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE" + wOnde + " order by 1"))
      w.push_back("C195|" + l);
    for (auto& l : Linhas("select a.BDORDEMOBS, a.BDORDEMOUTOBR, c.BDCODAJUPAD from OKA_EMP_TC197SAI a join "
                          "OKA_EMP_TMOVSAI h on h.BDCODEMP = a.BDCODEMP and h.BDCHAVE = a.BDCHAVE left join "
                          "OKA_BASE_TTABCODAJU c on c.BDCODAJU = a.BDCODAJU" + wOnde + " order by 1, 2"))
      w.push_back("C197|" + l);
    return w;
  };
  auto Executa = [&](int prEmpresa, const std::string& prArquivo, int prPerguntas) {
    TRespondedorRoteiro wRespostas;
    for (int i = 0; i < prPerguntas; ++i) wRespostas.AddResposta(mrYes);
    TInstalaRespondedor wInstala(wRespostas);
    auto w = Importador(prEmpresa, prArquivo);
    teste::ExecutaSpedAssistida(*w);
    EXPECT_EQ(teste::MensagensSpedTeste(*w), std::vector<std::string>{});
    EXPECT_EQ(wRespostas.RespostasPendentes(), 0);
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    ConfereLivros();
  };
  // The branch's own file, in a run of its own: the rows of a branch without a plan.
  Executa(2, wArquivo(F, {Estabelecimento("F", F), {"|C001|0|"}, SaidaMercadoria(F, 30)}), 0);
  const std::vector<std::string> wDaFilial = Saidas(2, 30);
  EXPECT_EQ(wDaFilial, (std::vector<std::string>{"1|5102000|100|100|18"}));
  // The head office's file with the branch's block, the branch accepted (asked once, by the import).
  Executa(1, wArquivo(M, {Estabelecimento("M", M), Estabelecimento("F", F), {"|C001|0|"}, SaidaMercadoria(M, 10),
                          SaidaMercadoria(F, 20)}),
          1);
  EXPECT_EQ(Saidas(1, 10), (std::vector<std::string>{"1|5102000|100|100|18", "C195|1|777|147", "C197|1|1|SP10090718"}));
  EXPECT_EQ(Saidas(2, 20), wDaFilial);
}

}  // namespace ImportacaoSpedContribuicoesTest_

namespace ImportacaoSpedContribuicoesTest_ {

// A state plan whose action generates its own observation ("Observação para CFOP 5102") for the
// goods exits of both companies, read from an EFD Contribuições file and from an EFD ICMS/IPI file
// of the same exit, each file twice and for another company. Each exit of each company gets one
// C195 naming the registered observation and its adjustment, whichever file brought it; the
// observation is registered once and nothing stays staged.
TEST_F(ImportacaoSpedContribuicoes, AnObservationThePlanGeneratesIsStoredOnceByEitherLayout) {
  teste::NaturezasSpedTeste(Con(), {5102000});
  const int wPlano = teste::PlanoEstadualSPTeste(FDono.get(), Con(), 1);
  SQL("UPDATE TEMPRESAS SET BDCODPLACATSP = " + std::to_string(wPlano) + " WHERE BDCODEMP = 4");
  const std::map<int, std::string> cCNPJ = {{1, "12345678000195"}, {4, "98765432000198"}};
  struct TLeiaute {
    const char* FNome;
    bool FContribuicoes;
    int FNota;
  };
  for (const TLeiaute& l : {TLeiaute{"EFD Contribuições", true, 40}, TLeiaute{"EFD ICMS/IPI", false, 60}}) {
    for (int wVez = 1; wVez <= 2; ++wVez)
      for (int wEmp : {1, 4}) {
        SCOPED_TRACE(std::string(l.FNome) + ", empresa " + std::to_string(wEmp) + ", vez " + std::to_string(wVez));
        const std::string& c = cCNPJ.at(wEmp);
        std::vector<std::string> w;
        if (l.FContribuicoes) {
          w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + c + "|SP|3550308||00|1|", "|0001|0|"};
          for (const auto& b : {Estabelecimento("M", c), {"|C001|0|"}, SaidaMercadoria(c, l.FNota)})
            w.insert(w.end(), b.begin(), b.end());
        } else {
          w = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + c + "||SP|123|3550308||A|1|", "|0001|0|",
               "|0150|F2|PRESTADOR DE SAO PAULO|1058|22333444000181|||3550308||RUA B|2||CENTRO|", "|0190|UN|UNIDADE|",
               "|0200|P1|PRODUTO||||00|||||", "|0990|6|", "|C001|0|"};
          // The C100 of the same exit, with the item line of this layout.
          w.push_back(SaidaMercadoria(c, l.FNota)[1]);
          std::vector<std::string> i(38);
          i[0] = "C170", i[1] = "1", i[2] = "P1", i[3] = "PRODUTO", i[4] = "1", i[5] = "UN", i[6] = "100,00", i[7] = "0",
          i[8] = "0", i[9] = "000", i[10] = "5102", i[12] = "100,00", i[13] = "18,00", i[14] = "18,00";
          w.push_back(teste::LinhaSpedTeste(i));
          w.push_back("|C190|000|5102|18,00|100,00|100,00|18,00|0|0|0|0||");
          w.push_back("|C990|5|");
        }
        w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
        TRespondedorRoteiro wRespostas;
        TInstalaRespondedor wInstala(wRespostas);
        const auto wMensagens = ExecutaSpedPorTipo(tsAssistida, wEmp, Grava(w), l.FContribuicoes, [](auto&) {});
        for (const auto& d : wRespostas.Dialogos()) ADD_FAILURE() << d.FMensagem;
        // The second run refuses the exit it already stored, and only that.
        EXPECT_EQ(wMensagens.size(), wVez == 1 ? 0u : 1u);
        EXPECT_EQ(teste::ContaTextosSpedTeste(wMensagens, "já se encontra na base"), wVez == 1 ? 0 : 1);
        EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
        ConfereLivros();
      }
  }
  EXPECT_EQ(Linhas("select h.BDCODEMP, h.BDNUMDOCINI, count(distinct o.BDORDEMOBS), min(r.BDCODEXP), min(r.BDNOMEOBS), "
                   "count(a.BDCHAVE) from OKA_EMP_TMOVSAI h left join OKA_EMP_TC195SAI o on o.BDCODEMP = h.BDCODEMP and "
                   "o.BDCHAVE = h.BDCHAVE left join OKA_BASE_TOBSERVACAO r on r.BDCODOBS = o.BDCODOBS left join "
                   "OKA_EMP_TC197SAI a on a.BDCODEMP = o.BDCODEMP and a.BDCHAVE = o.BDCHAVE and a.BDORDEMOBS = "
                   "o.BDORDEMOBS group by 1, 2 order by 1, 2"),
            (std::vector<std::string>{"1|40|1|CT5102|Observação para CFOP 5102|1",
                                      "1|60|1|CT5102|Observação para CFOP 5102|1",
                                      "4|40|1|CT5102|Observação para CFOP 5102|1",
                                      "4|60|1|CT5102|Observação para CFOP 5102|1"}));
  EXPECT_EQ(Linhas("select BDCODEXP, count(*) from OKA_BASE_TOBSERVACAO where BDCODEXP starting with 'CT' group by 1"),
            (std::vector<std::string>{"CT5102|1"}));
  for (const char* t : {"TMP_OKA_EMP_TC195SAI_TEMP", "TMP_OKA_BASE_TOBSERVACAO_TEMP"})
    EXPECT_EQ(Linhas(std::string("select count(*) from ") + t), (std::vector<std::string>{"0"})) << t;
}

}  // namespace ImportacaoSpedContribuicoesTest_

namespace ImportacaoSpedContribuicoesTest_ {

// The notes of a branch reach the database by the head office's file (its block, imported by the
// run's pass of the branch) or by the branch's own file; a note already stored by either is refused
// by the next, as the head office's own notes are. Three orders, each with notes of its own: the
// head office's file twice, the branch's file then the head office's, the head office's then the
// branch's. Each note is stored once, in its company.
TEST_F(ImportacaoSpedContribuicoes, ABranchNoteStoredByEitherFileIsNotStoredAgain) {
  const std::string M = "12345678000195", F = "12345678000276";
  RegistraFilial();
  teste::NaturezasSpedTeste(Con(), {5102000});
  // The head office's file (its note prNum and the branch's prNum + 1) or the branch's own (its note
  // prNum + 1).
  auto wArquivo = [&](bool prMatriz, int prNum) {
    std::vector<std::string> w = {"|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + (prMatriz ? M : F) +
                                      "|SP|3550308||00|1|",
                                  "|0001|0|"};
    std::vector<std::vector<std::string>> b;
    if (prMatriz) b = {Estabelecimento("M", M), Estabelecimento("F", F), {"|C001|0|"}, SaidaMercadoria(M, prNum),
                       SaidaMercadoria(F, prNum + 1)};
    else b = {Estabelecimento("F", F), {"|C001|0|"}, SaidaMercadoria(F, prNum + 1)};
    for (const auto& l : b) w.insert(w.end(), l.begin(), l.end());
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return Grava(w);
  };
  struct TOrdem {
    const char* FNome;
    std::vector<bool> FArquivos;  // true: the head office's file
  };
  int wNum = 100;
  for (const TOrdem& o : {TOrdem{"matriz duas vezes", {true, true}}, TOrdem{"filial, depois matriz", {false, true}},
                          TOrdem{"matriz, depois filial", {true, false}}}) {
    wNum += 10;
    bool wMatrizLida = false, wFilialLida = false;
    for (bool wMatriz : o.FArquivos) {
      SCOPED_TRACE(std::string(o.FNome) + (wMatriz ? ": arquivo da matriz" : ": arquivo da filial"));
      // Refused: the head office's note by its second file, the branch's by any file after the first.
      const int wRecusadas = (wMatriz && wMatrizLida ? 1 : 0) + (wFilialLida ? 1 : 0);
      TRespondedorRoteiro wRespostas;
      if (wMatriz) wRespostas.AddResposta(mrYes);  // the branch's block is imported
      TInstalaRespondedor wInstala(wRespostas);
      auto w = Importador(wMatriz ? 1 : 2, wArquivo(wMatriz, wNum));
      teste::ExecutaSpedAssistida(*w);
      const auto wMensagens = teste::MensagensSpedTeste(*w);
      EXPECT_EQ(static_cast<int>(wMensagens.size()), wRecusadas) << (wMensagens.empty() ? "" : wMensagens.front());
      EXPECT_EQ(teste::ContaTextosSpedTeste(wMensagens, "já se encontra na base"), wRecusadas);
      EXPECT_EQ(wRespostas.RespostasPendentes(), 0);
      EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
      ConfereLivros();
      wMatrizLida = wMatrizLida || wMatriz;
      wFilialLida = true;
    }
    std::vector<std::string> wEsperadas;
    if (wMatrizLida) wEsperadas.push_back("1|" + std::to_string(wNum) + "|1");
    wEsperadas.push_back("2|" + std::to_string(wNum + 1) + "|1");
    EXPECT_EQ(Linhas("select BDCODEMP, BDNUMDOCINI, count(*) from OKA_EMP_TMOVSAI where BDNUMDOCINI in (" +
                     std::to_string(wNum) + ", " + std::to_string(wNum + 1) + ") group by 1, 2 order by 1, 2"),
              wEsperadas)
        << o.FNome;
  }
  // One item line per stored exit.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI h where (select count(*) from OKA_EMP_TMOVSAIITENS i where "
                   "i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) <> 1"),
            (std::vector<std::string>{"0"}));
}

}  // namespace ImportacaoSpedContribuicoesTest_
