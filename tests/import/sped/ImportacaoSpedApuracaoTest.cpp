// The assessment registers of a SPED file read through the importer and confirmed through the review
// without a screen: block E (E100 to E316) into the company's adjustment and obligation tables, the
// sub-assessments 1900 to 1926 of the configured types, the inventory H005 to H030 and the card
// operations 1600 and 1601; a second run of the same file, and another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedApuracaoTest_ {

// The opening of a file of March 2024 of a company, with its participants.
std::vector<std::string> Abertura(const std::string& prCNPJ) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0150|IP1|INSTITUICAO DE PAGAMENTO|1058|33444555000181||222|3550308||RUA B|2||CENTRO|",
          "|0190|UN|UNIDADE|",
          "|0200|P1|PRODUTO UM|||UN|00|12345678||||18,00||",
          "|0200|P2|PRODUTO DOIS|||UN|00|12345678||||18,00||",
          "|0990|8|"};
}

std::vector<std::string> Junta(std::vector<std::string> prA, const std::vector<std::string>& prB) {
  prA.insert(prA.end(), prB.begin(), prB.end());
  prA.push_back("|9999|" + std::to_string(prA.size() + 1) + "|");
  return prA;
}

// Block E of March 2024.
const std::vector<std::string> cBlocoE = {
    "|E001|0|",
    "|E100|01032024|31032024|",
    // A code in force on the period's start, with a blank and a "9" origin.
    "|E111|SP000001|AJUSTE UM|10,50|",
    "|E112||PROC1||DESC1|COMP1|",
    "|E112||PROC2|9|DESC2|COMP2|",
    "|E113|F1|55|1||123|05032024|P1|4,00|35240311222333000181550010000001231000000011|",
    // A code whose only version starts after the period.
    "|E111|SP000009|AJUSTE FUTURO|2,00|",
    "|E115|SP500001|7,25|VALOR DECLARADO|",
    "|E116|000|30,00|09042024|103-1|||||032024|",
    "|E200|SP|01032024|31032024|",
    "|E220|SP100001|ST UM|1,00|",
    "|E230||PST1||D|C|",
    "|E240|F1|55|1||321|06032024|P1|1,00||",
    "|E240|F1|55|1||322|06032024|P1|2,00||",
    "|E220|SP100001|ST DOIS|2,00|",
    "|E230||PST2|9|D|C|",
    "|E220|SP100001|ST TRES|3,00|",
    "|E240|F1|55|1||323|07032024|P1|3,00||",
    "|E250|000|5,00|09042024|103-1|||||032024|",
    "|E300|SP|01032024|31032024|",
    "|E316|000|1,00|09042024|0|||||032024|",
    "|E316|000|2,00|09042024|103-1|||||032024|",
    "|E990|24|"};

class ImportacaoSpedApuracao : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedApuracao() : TExecucaoSpedTeste("sped-apuracao") {}

  int Inteiro(const std::string& s) { return static_cast<int>(Con().ValorSQL(s).AsInt64Def()); }

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), false);
    teste::FornecedorSpedTeste(Con());
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Instituição', "
        "'33.444.555/0001-81', '222', 3550308)");
    // Codes of the state: SP000001 in two versions (the one in force in 2024 is 6), SP000009 only
    // from 2025.
    SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI, BDDATAFIM) VALUES (1, 26, "
        "'SP000001', '2019-01-01', '2022-12-31')");
    SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI) VALUES (6, 26, "
        "'SP000001', '2023-01-01')");
    SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI) VALUES (9, 26, "
        "'SP000009', '2025-01-01')");
    SQL("INSERT INTO OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU) VALUES (31, 26, "
        "'SP100001', 'Ajuste ST')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (501, '55', 'NF-e')");
    SQL("INSERT INTO OKA_BASE_TTABCODICMSREC (BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC) VALUES (2, '000', 'ICMS a "
        "recolher')");
    SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) VALUES (5, 'SP500001', 'Valor "
        "declarado')");
    // The possession codes (1 to 3, the file's 0 to 2) come with every database.
    // A revenue code whose table key differs from its official code.
    SQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) VALUES (77, 'ICMS SP', '103-1', 26)");
    SQL("INSERT INTO TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) VALUES (1031, 'Outra tabela', '999-9', 26)");
  }

  // An attended run of March 2024 with every option on; the review confirms without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas);
  }

  // The lines of the run's findings.
  static std::vector<std::string> Achados(TImportacaoSpedMGR& prImp) { return prImp.GetInconsistenciasKVT()->LinhasExibicao(); }
  static bool Tem(const std::vector<std::string>& prLinhas, const std::string& prTexto) {
    for (const std::string& l : prLinhas)
      if (l.find(prTexto) != std::string::npos) return true;
    return false;
  }

  // The stored block E of a company, by table, in the orders the review gave.
  std::vector<std::string> BlocoE(int prEmp) {
    const std::string E = std::to_string(prEmp);
    std::vector<std::string> r;
    auto wMais = [&r, this](const std::string& prTabela, const std::string& prSQL) {
      for (const std::string& l : Linhas(prSQL)) r.push_back(prTabela + ":" + l);
    };
    wMais("E111", "SELECT BDCODAJUICMS, BDREFERENCIA, BDDESCCOMP, CAST(BDVLRAJU AS NUMERIC(18,2)), BDCODTIPO FROM "
                  "OKA_EMP_TAJUICMSE111 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME111220");
    wMais("E112", "SELECT A.BDDESCCOMP, P.BDNRPROC, P.BDINDPROC FROM OKA_EMP_TAJUICMSE112 P JOIN OKA_EMP_TAJUICMSE111 A "
                  "ON A.BDCODEMP = P.BDCODEMP AND A.BDORDEME111220 = P.BDORDEME111220 WHERE P.BDCODEMP = " + E +
                      " ORDER BY P.BDORDEME111220, P.BDORDEME112230");
    wMais("E113", "SELECT A.BDDESCCOMP, D.BDCODTER, D.BDCODDOCFIS, D.BDNUMDOC, D.BDSERIE, CAST(D.BDDATAEMISAO AS "
                  "VARCHAR(10)), CAST(D.BDVLRAJUSTE AS NUMERIC(18,2)), D.BDCHAVENFE FROM OKA_EMP_TAJUICMSE113 D JOIN "
                  "OKA_EMP_TAJUICMSE111 A ON A.BDCODEMP = D.BDCODEMP AND A.BDORDEME111220 = D.BDORDEME111220 WHERE "
                  "D.BDCODEMP = " + E + " ORDER BY D.BDORDEME111220, D.BDORDEME113240");
    wMais("E116", "SELECT BDCODICMSREC, BDCODREC, BDREFERENCIA, CAST(BDDATAVCTO AS VARCHAR(10)), CAST(BDVLRICMSREC AS "
                  "NUMERIC(18,2)), BDCODTIPO FROM OKA_EMP_TAJUICMSE116 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME116250");
    wMais("E220", "SELECT BDCODUF, BDCODAJUICMS, BDREFERENCIA, BDDESCCOMP, CAST(BDVLRAJU AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TAJUICMSSTE220 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME111220");
    wMais("E230", "SELECT A.BDDESCCOMP, P.BDORDEME112230, P.BDNRPROC, P.BDINDPROC FROM OKA_EMP_TAJUICMSSTE230 P JOIN "
                  "OKA_EMP_TAJUICMSSTE220 A ON A.BDCODEMP = P.BDCODEMP AND A.BDORDEME111220 = P.BDORDEME111220 WHERE "
                  "P.BDCODEMP = " + E + " ORDER BY P.BDORDEME111220, P.BDORDEME112230");
    wMais("E240", "SELECT A.BDDESCCOMP, D.BDORDEME113240, D.BDCODTER, D.BDNUMDOC, CAST(D.BDVLRAJUSTE AS NUMERIC(18,2)) "
                  "FROM OKA_EMP_TAJUICMSSTE240 D JOIN OKA_EMP_TAJUICMSSTE220 A ON A.BDCODEMP = D.BDCODEMP AND "
                  "A.BDORDEME111220 = D.BDORDEME111220 WHERE D.BDCODEMP = " + E +
                      " ORDER BY D.BDORDEME111220, D.BDORDEME113240");
    wMais("E250", "SELECT BDCODUF, BDCODICMSREC, BDCODREC, BDREFERENCIA, CAST(BDVLRICMSREC AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TAJUICMSSTE250 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME116250");
    wMais("E316", "SELECT BDCODUF, BDCODICMSREC, BDCODREC, BDREFERENCIA, CAST(BDVLRICMSREC AS NUMERIC(18,2)), "
                  "BDORIGEMPROC, BDCODTIPO FROM OKA_EMP_TAJUICMSSTE316 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME116250");
    wMais("E115", "SELECT BDREFERENCIA, CAST(BDVLRINFADI AS NUMERIC(18,2)), BDDESCINFADI, BDCODTIPO FROM "
                  "OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME115");
    return r;
  }
};

// What the block E of the file becomes, company 1 or 4 alike (participant 45 of the registry).
const std::vector<std::string> cBlocoEGravado = {
    "E111:6|202403|AJUSTE UM|10,5|103",
    "E111:null|202403|AJUSTE FUTURO|2|103",
    "E112:AJUSTE UM|PROC1|1",
    "E112:AJUSTE UM|PROC2|3",
    "E113:AJUSTE UM|45|501|123|1|2024-03-05|4|35-2403-11.222.333/0001-81-55-001-000.000.123-100.000.001-1",
    "E116:2|77|202403|2024-04-09|30|101",
    "E220:26|31|202403|ST UM|1",
    "E220:26|31|202403|ST DOIS|2",
    "E220:26|31|202403|ST TRES|3",
    "E230:ST UM|1|PST1|0",
    "E230:ST DOIS|1|PST2|3",
    "E240:ST UM|1|45|321|1",
    "E240:ST UM|2|45|322|2",
    "E240:ST TRES|1|45|323|3",
    "E250:26|2|77|202403|5",
    "E316:26|2|77|202403|2|-1|103",
    "E115:202403|7,25|VALOR DECLARADO|103"};

TEST_F(ImportacaoSpedApuracao, BlockEBecomesTheCompanysAdjustmentsAndObligationsOnceAndForEachCompany) {
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(c.FEmpresa);
    const std::string wArq = Grava(Junta(Abertura(c.FCNPJ), cBlocoE));
    {
      auto w = Importador(c.FEmpresa, wArq);
      w->Execute();
      const auto a = Achados(*w);
      EXPECT_TRUE(Tem(a, "Registro E316 linha ")) << ::testing::PrintToString(a);
      EXPECT_TRUE(Tem(a, ": Código de receita não preenchido, o registro não será importado"));
    }
    EXPECT_EQ(BlocoE(c.FEmpresa), cBlocoEGravado) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
    // The same file again: the stored rows are found, told, and nothing is stored twice.
    {
      auto w = Importador(c.FEmpresa, wArq);
      w->Execute();
      const auto a = Achados(*w);
      for (const char* r : {"E111", "E115", "E116", "E220", "E250", "E316"})
        EXPECT_TRUE(Tem(a, std::string("Registro ") + r + " linha ")) << r << ::testing::PrintToString(a);
    }
    EXPECT_EQ(BlocoE(c.FEmpresa), cBlocoEGravado);
    ConfereLivros();
  }
  // Company 4's runs left company 1's rows as they were.
  EXPECT_EQ(BlocoE(1), cBlocoEGravado);
}

TEST_F(ImportacaoSpedApuracao, DeclaredValuesOfAPeriodOutsideTheFileAreLeftOutAndItsAdjustmentsStored) {
  const std::vector<std::string> wBloco = {"|E001|0|",
                                           "|E100|01022024|29022024|",
                                           "|E111|SP000001|FEVEREIRO|1,00|",
                                           "|E115|SP500001|7,25|FORA|",
                                           "|E116|000|3,00|09032024|103-1|||||022024|",
                                           "|E990|6|"};
  Importador(1, Grava(Junta(Abertura("12345678000195"), wBloco)))->Execute();
  EXPECT_EQ(BlocoE(1), (std::vector<std::string>{"E111:6|202403|FEVEREIRO|1|103", "E116:2|77|202402|2024-03-09|3|101"}));
  ConfereLivros();
}

TEST_F(ImportacaoSpedApuracao, SubAssessmentsOfTheConfiguredTypesOnlyWithTheirAdjustmentsOrders) {
  // Company 1 keeps sub-assessment 4; type 3 is configured for no company.
  SQL("INSERT INTO OKA_INT_TSPEDICMSCONF1900 (BDCODEMP, BDCODIGO, BDORDEMCONF1900, BDCODSUBAPU) VALUES (1, 1, 1, 4)");
  SQL("INSERT INTO OKA_INT_TSPEDICMSCONF1900 (BDCODEMP, BDCODIGO, BDORDEMCONF1900, BDCODSUBAPU) VALUES (4, 1, 1, 4)");
  const std::vector<std::string> wBloco1 = {
      "|1001|0|",
      "|1900|3|SUB TRES|",
      "|1910|01032024|31032024|",
      "|1921|SP000001|NAO CONFIGURADA|9,00|",
      "|1926|000|9,00|09042024|103-1|||||032024|",
      "|1900|4|SUB QUATRO|",
      "|1910|01032024|31032024|",
      "|1921|SP000001|PRIMEIRO|10,00|",
      "|1922|DOC|123|9|DP|DC|",
      "|1923|F1|55|1||77|05032024|P1|4,00||",
      "|1921|SP000001|SEGUNDO|20,00|",
      "|1923||55|1||78|06032024|P2|6,00||",
      "|1926|000|30,00|09042024|103-1|||||032024|",
      // No start date: the adjustment takes reference 0, outside its code's validity, and the review
      // keeps it out.
      "|1900|4|SUB QUATRO|",
      "|1910||31032024|",
      "|1921|SP000001|SEM DATA|5,00|",
      "|1990|19|"};
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
  };
  const std::vector<std::string> wAjustes = {"4|202403|PRIMEIRO|10", "4|202403|SEGUNDO|20"};
  const std::vector<std::string> wProcessos = {"PRIMEIRO|1|123|3"};
  const std::vector<std::string> wDocumentos = {"PRIMEIRO|1|45|77|4", "SEGUNDO|1|null|78|6"};
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(c.FEmpresa);
    const std::string E = std::to_string(c.FEmpresa);
    auto w = Importador(c.FEmpresa, Grava(Junta(Abertura(c.FCNPJ), wBloco1)));
    TImportacaoSpedMGR* i = w.get();
    std::vector<int> wReferencias;
    w->SetHandlerRegistro("1921", [i, &wReferencias] {
      i->SetDados1921();
      if (i->FCodSubApuracao != 0) wReferencias.push_back(i->FReferenciaBloco1900);
    });
    w->Execute();
    // The lines of type 3 reach no writer.
    EXPECT_EQ(wReferencias, (std::vector<int>{202403, 202403, 0}));
    const auto a = Achados(*w);
    EXPECT_TRUE(Tem(a, "A empresa não está configurada com o tipo de sub-apuração 3- Apuração 1, esses registros não "
                       "serão importados."))
        << ::testing::PrintToString(a);
    EXPECT_EQ(Linhas("SELECT BDCODSUBAPU, BDREFERENCIA, BDDESCCOMP, CAST(BDVALOR AS NUMERIC(18,2)) FROM "
                     "OKA_EMP_TMOVAJU1921 WHERE BDCODEMP = " + E + " ORDER BY BDORDEM1921"),
              wAjustes)
        << ::testing::PrintToString(FRetidas);
    // The process and the documents hang on the adjustment read before them.
    EXPECT_EQ(Linhas("SELECT A.BDDESCCOMP, P.BDORDEM1922, P.BDNUMPROC, P.BDINDPROC FROM OKA_EMP_TMOVAJU1922 P JOIN "
                     "OKA_EMP_TMOVAJU1921 A ON A.BDCODEMP = P.BDCODEMP AND A.BDORDEM1921 = P.BDORDEM1921 WHERE "
                     "P.BDCODEMP = " + E + " ORDER BY P.BDORDEM1921"),
              wProcessos);
    EXPECT_EQ(Linhas("SELECT A.BDDESCCOMP, D.BDORDEM1923, D.BDCODTER, D.BDNUMDOC, CAST(D.BDVALOR AS NUMERIC(18,2)) FROM "
                     "OKA_EMP_TMOVAJU1923 D JOIN OKA_EMP_TMOVAJU1921 A ON A.BDCODEMP = D.BDCODEMP AND A.BDORDEM1921 = "
                     "D.BDORDEM1921 WHERE D.BDCODEMP = " + E + " ORDER BY D.BDORDEM1921, D.BDORDEM1923"),
              wDocumentos);
    EXPECT_EQ(Linhas("SELECT BDCODSUBAPU, BDREFERENCIA, CAST(BDVALOR AS NUMERIC(18,2)) FROM OKA_EMP_TMOVAJU1926 WHERE "
                     "BDCODEMP = " + E),
              (std::vector<std::string>{"4|202403|30"}));
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVAJU1921 WHERE BDCODSUBAPU = 3"), 0);
    ConfereLivros();
    Importador(c.FEmpresa, Grava(Junta(Abertura(c.FCNPJ), wBloco1)))->Execute();
    EXPECT_EQ(Linhas("SELECT BDCODSUBAPU, BDREFERENCIA, BDDESCCOMP, CAST(BDVALOR AS NUMERIC(18,2)) FROM "
                     "OKA_EMP_TMOVAJU1921 WHERE BDCODEMP = " + E + " ORDER BY BDORDEM1921"),
              wAjustes)
        << "second run";
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVAJU1926 WHERE BDCODEMP = " + E), 1) << "second run";
  }
  EXPECT_EQ(Linhas("SELECT BDCODSUBAPU, BDREFERENCIA, BDDESCCOMP, CAST(BDVALOR AS NUMERIC(18,2)) FROM "
                   "OKA_EMP_TMOVAJU1921 WHERE BDCODEMP = 1 ORDER BY BDORDEM1921"),
            wAjustes);
}

TEST_F(ImportacaoSpedApuracao, InventoryItemsReadTheirH020AndH030AndTheLineAfterIsDispatched) {
  const std::vector<std::string> wBlocoH = {
      "|H001|0|",
      "|H005|31122023|300,00|01|",
      // With its ICMS and ST values; the H010 after the H030 is dispatched as usual.
      "|H010|P1|UN|10,000|12,500000|125,00|0||||1,00|",
      "|H020|000|125,00|22,50|",
      "|H030|1,10|2,20|3,30|4,40|",
      // Held by a third party (indicator 2): possession 3; followed at once by another H010.
      "|H010|P2|UN|5,000|10,000000|50,00|2|F1|||0,00|",
      // Straight to H030; the H020 after it is dispatched on its own and changes nothing.
      "|H010|P1|UN|1,000|75,000000|75,00|1|F1|||0,00|",
      "|H030|0,50|0,60|0,70|0,80|",
      "|H020|090|1,00|1,00|",
      "|H990|9|"};
  const std::vector<std::string> wEsperados = {
      "202312|10|12,5|125|1|null|1|125|22,5|1,1|2,2|3,3|4,4",  // CST "000" of the official table
      "202312|1|75|75|2|45|null|null|null|0,5|0,6|0,7|0,8",
      "202312|5|10|50|3|45|null|null|null|null|null|null|null"};
  auto wInventario = [this](int prEmp) {
    return Linhas("SELECT BDREFINV, CAST(BDQTDINV AS NUMERIC(18,2)), BDVLRUNITINV, CAST(BDVLRTOTALINV AS NUMERIC(18,2)), "
                  "BDCODPOSSE, BDCODTER, BDCODCSTICMS, CAST(BDBASEICMS AS NUMERIC(18,2)), CAST(BDVLRICMS AS NUMERIC(18,2)), "
                  "BDVLRICMSOP, BDVLRBCICMSST, BDVLRICMSST, BDVLRFCP FROM OKA_EMP_TMOVINV WHERE BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY BDCODPOSSE, BDQTDINV DESC");
  };
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(c.FEmpresa);
    const std::string wArq = Grava(Junta(Abertura(c.FCNPJ), wBlocoH));
    Importador(c.FEmpresa, wArq)->Execute();
    EXPECT_EQ(wInventario(c.FEmpresa), wEsperados) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  EXPECT_EQ(wInventario(1), wEsperados);
}

TEST_F(ImportacaoSpedApuracao, InventoryRowsNameTheProductOfTheirItemCodeAndASecondImportAddsNone) {
  const std::vector<std::string> wBlocoH = {
      "|H001|0|",
      "|H005|31122023|175,00|01|",
      "|H010|P1|UN|10,000|12,500000|125,00|0||||0,00|",
      "|H020|000|125,00|22,50|",
      "|H010|P2|UN|5,000|10,000000|50,00|2|F1|||0,00|",
      "|H030|1,10|2,20|3,30|4,40|",
      // The same product held by a third party is another row.
      "|H010|P1|UN|1,000|75,000000|75,00|2|F1|||0,00|",
      "|H990|6|"};
  // Item code, possession, holder and quantity of the stored rows, the product found by the item
  // code among the company's links.
  auto wInventario = [this](int prEmp) {
    const std::string E = std::to_string(prEmp);
    return Linhas("SELECT V.BDCODSAIDA, I.BDCODPOSSE, I.BDCODTER, CAST(I.BDQTDINV AS NUMERIC(18,2)), "
                  "CAST(I.BDVLRICMS AS NUMERIC(18,2)), I.BDVLRFCP FROM OKA_EMP_TMOVINV I LEFT JOIN TCADPRO_VINC V ON "
                  "V.BDCODEMP = I.BDCODEMP AND V.BDCODPROD = CAST(I.BDCODPROD AS VARCHAR(60)) WHERE I.BDCODEMP = " +
                  E + " ORDER BY V.BDCODSAIDA, I.BDCODPOSSE");
  };
  const std::vector<std::string> wEsperados = {"P1|1|null|10|22,5|null", "P1|3|45|1|null|null",
                                               "P2|3|45|5|null|4,4"};
  // Company 1 registers the file's products through its exits, company 4 through its entries.
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (1, 202401, "
      "'FALSE', 'TRUE')");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (4, 202401, "
      "'TRUE', 'FALSE')");
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
    bool FSegunda;
    bool FSemProdutos;  // the company no longer registers products: the file's 0200 is not read
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195", false, false},
                                           {1, "12345678000195", true, false},
                                           {4, "98765432000198", false, false},
                                           {4, "98765432000198", true, false},
                                           {4, "98765432000198", true, true}}) {
    SCOPED_TRACE(std::to_string(c.FEmpresa) + (c.FSegunda ? " again" : "") + (c.FSemProdutos ? " stored products" : ""));
    if (c.FSemProdutos) SQL("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDLANPROENT = 'FALSE' WHERE BDCODEMP = 4");
    const std::string wArq = Grava(Junta(Abertura(c.FCNPJ), wBlocoH));
    auto w = Importador(c.FEmpresa, wArq);
    w->Execute();
    EXPECT_EQ(wInventario(c.FEmpresa), wEsperados) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVINV WHERE BDCODPROD IS NULL"), 0);
    // Each row of the file told once on the second run.
    const auto a = Achados(*w);
    EXPECT_EQ(std::count_if(a.begin(), a.end(),
                            [](const std::string& l) {
                              return l.find("Registro H010 linha ") != std::string::npos &&
                                     l.find("item de inventário já existente na base, não será importado novamente.") !=
                                         std::string::npos;
                            }),
              c.FSegunda ? 3 : 0)
        << ::testing::PrintToString(a);
    ConfereLivros();
  }
  // Each company's rows name its own products.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVINV I WHERE NOT EXISTS (SELECT 1 FROM TCADPRO_VINC V WHERE "
                    "V.BDCODEMP = I.BDCODEMP AND V.BDCODPROD = CAST(I.BDCODPROD AS VARCHAR(60)))"),
            0);
  EXPECT_EQ(wInventario(1), wEsperados);
}

TEST_F(ImportacaoSpedApuracao, CardOperationsByParticipantAndByPaymentInstitution) {
  const std::vector<std::string> wBloco1 = {
      "|1001|0|",
      "|1600|F1|100,00|50,00|",
      // An institution the file does not declare: its error, no row.
      "|1601|XX|F1|1,00|2,00|3,00|",
      "|1601|IP1|F1|10,00|20,00|30,00|",
      // Without intermediary.
      "|1601|IP1||4,00|5,00|9,00|",
      "|1990|6|"};
  const std::string wArq = Grava(Junta(Abertura("12345678000195"), wBloco1));
  auto w = Importador(1, wArq);
  w->Execute();
  const auto a = Achados(*w);
  EXPECT_TRUE(Tem(a, "Registro 1601 participante \"XX\": Participante não encontrado ou inconsistente!"))
      << ::testing::PrintToString(a);
  EXPECT_EQ(Linhas("SELECT BDCODTER, BDREFERENCIA, BDVLRCREDITO, BDVLRDEBITO FROM OKA_EMP_TMOVOPECARTAO WHERE BDCODEMP = 1"),
            (std::vector<std::string>{"45|202403|100|50"}))
      << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(Linhas("SELECT BDCODPARIP, BDCODPARIT, BDREFERENCIA, CAST(BDVLRVENDAS AS NUMERIC(18,2)), CAST(BDVLRSERVICO AS "
                   "NUMERIC(18,2)), CAST(BDVLRTOTAL AS NUMERIC(18,2)) FROM OKA_EMP_TMOVOPECARTAO1601 WHERE BDCODEMP = 1 "
                   "ORDER BY BDVLRTOTAL"),
            (std::vector<std::string>{"46|null|202403|4|5|9", "46|45|202403|10|20|30"}));
  // The same file again.
  Importador(1, wArq)->Execute();
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVOPECARTAO WHERE BDCODEMP = 1"), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVOPECARTAO1601 WHERE BDCODEMP = 1"), 2);
  ConfereLivros();
}

}  // namespace ImportacaoSpedApuracaoTest_
