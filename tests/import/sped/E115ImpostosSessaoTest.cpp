// The E115 values of the IPI and ST categories that imported notes give (companies of Rio Grande do
// Sul whose E115 plan has actions of those categories for the lines' natures): a sale and a purchase
// of a SPED file, each with IPI and ST, confirmed by the review without a screen (both staged in the
// run's session and stored at its commit). A line being imported takes the IPI and ST the import
// took from the document, also when the company keeps no IPI of its own; the stored values are the
// same however often the notes come again, for each company apart, with no value or link left
// without its line. And the copy of staged E115 values at a session's commit: a generated value
// keeps the key its link carries but never takes the row of another value.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace E115ImpostosSessaoTest_ {

struct TEmpresaImpostosE115 {
  int Codigo;
  const char* CNPJ;
};
constexpr TEmpresaImpostosE115 cEmpresasImpostos[] = {{1, "12345678000195"}, {4, "98765432000198"}};

// A register line from its fields by number (field 1 the register code).
std::string RegistroImpostosE115(const std::string& prCodigo, int prCampos, const std::map<int, std::string>& prValores) {
  std::vector<std::string> f(static_cast<size_t>(prCampos));
  f[0] = prCodigo;
  for (const auto& [i, v] : prValores) f[static_cast<size_t>(i) - 1] = v;
  return teste::LinhaSpedTeste(f);
}

// A file of March 2024 of the company of prCNPJ: NF-e sale 801 of 2024-03-12 (CFOP 5102) and purchase
// 901 of 2024-03-14 (CFOP 1102) of participant F1, with their access keys (a run again finds them), each summarised by one C190 of 115.40: ICMS 18.00 on
// 100.00, ST 5.40 on 130.00, IPI 10.00.
std::vector<std::string> ArquivoImpostosE115(const std::string& prCNPJ) {
  std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|",
                                "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                "|0990|3|",
                                "|C001|0|"};
  for (const auto& [wOper, wNumero, wData, wCFOP] :
       {std::tuple{"1", "801", "12032024", "5102"}, std::tuple{"0", "901", "14032024", "1102"}}) {
    w.push_back(RegistroImpostosE115("C100", 29, {{2, wOper}, {3, std::string(wOper) == "1" ? "0" : "1"}, {4, "F1"},
                                                  {5, "55"}, {6, "00"}, {7, "1"}, {8, wNumero},
                                                  {9, teste::ComDigitoChave("3524031234567800019555001000000" + std::string(wNumero) + "100000000")},
                                                  {10, wData},
                                                  {11, wData}, {12, "115,40"}, {13, "0"}, {16, "100,00"},
                                                  {21, "100,00"}, {22, "18,00"}, {23, "130,00"}, {24, "5,40"},
                                                  {25, "10,00"}}));
    w.push_back(RegistroImpostosE115("C190", 12, {{2, "010"}, {3, wCFOP}, {4, "18,00"}, {5, "115,40"}, {6, "100,00"},
                                                  {7, "18,00"}, {8, "130,00"}, {9, "5,40"}, {10, "0"}, {11, "10,00"}}));
  }
  w.push_back("|C990|" + std::to_string(w.size() - 4 + 1) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The company's stored documents of one side ("SAI" exits, "ENT" entries): number, then per item line
// its order, nature, accounting value, IPI and ST and its linked E115 values (value, reference, code,
// description); then the company's values without a stored line (of either side) and its links
// without a value or a line.
std::vector<std::string> DocumentosE115(TConexaoBanco& prCon, int prEmp, const std::string& prLado) {
  const std::string E = std::to_string(prEmp), H = "OKA_EMP_TMOV" + prLado, I = H + "ITENS",
                    T = "TOL_OKA_EMP_TMOV" + prLado + "E115";
  std::vector<std::string> r = teste::LinhasSpedTeste(
      prCon, "SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDORDEM, I.BDCODNAT, CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), "
             "CAST(I.BDVLRIPI AS NUMERIC(18,2)), CAST(I.BDVLRST AS NUMERIC(18,2)), CAST(A.BDVLRINFADI AS "
             "NUMERIC(18,2)), A.BDREFERENCIA, A.BDORDEM52, A.BDDESCINFADI FROM " + H + " H JOIN " + I + " I ON "
             "(I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE) LEFT JOIN " + T + " T ON (T.BDCODEMP = I.BDCODEMP "
             "AND T.BDCHAVE = I.BDCHAVE AND T.BDORDEM = I.BDORDEM) LEFT JOIN OKA_EMP_TAJUICMSE115 A ON (A.BDCODEMP = "
             "T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115) WHERE H.BDCODEMP = " + E + " ORDER BY 1, 2, 9");
  for (const std::string& l : teste::LinhasSpedTeste(
           prCon,
           "SELECT 'valor solto', CAST(A.BDVLRINFADI AS NUMERIC(18,2)) FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = " +
               E + " AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVENTE115 T JOIN OKA_EMP_TMOVENTITENS I ON "
               "(I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND I.BDORDEM = T.BDORDEM) WHERE T.BDCODEMP = "
               "A.BDCODEMP AND T.BDORDEME115 = A.BDORDEME115) AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVSAIE115 S "
               "JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE AND I.BDORDEM = "
               "S.BDORDEM) WHERE S.BDCODEMP = A.BDCODEMP AND S.BDORDEME115 = A.BDORDEME115) UNION ALL SELECT "
               "'vínculo solto', T.BDORDEM FROM " + T + " T WHERE T.BDCODEMP = " + E + " AND (NOT EXISTS (SELECT 1 "
               "FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115) OR NOT "
               "EXISTS (SELECT 1 FROM " + I + " I WHERE I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND "
               "I.BDORDEM = T.BDORDEM))"))
    r.push_back(l);
  return r;
}

class E115ImpostosSessao : public teste::TExecucaoSpedTeste {
protected:
  E115ImpostosSessao() : TExecucaoSpedTeste("sped-e115-impostos") {}

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    teste::NaturezasSpedTeste(Con(), {5102000, 1102000});
    // Both companies of Rio Grande do Sul under plan 5: for the sale's and the purchase's natures an
    // action of the accounting value, one of the IPI field and one of the ST field.
    SQL("INSERT INTO OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) VALUES (5, "
        "'Plano', 'FALSE', 0)");
    for (const auto& [wOrdem52, wCampo, wCodigo] :
         {std::tuple{1002, 5, "RS000002"}, std::tuple{1011, 1, "RS000011"}, std::tuple{1012, 2, "RS000012"}})
      SQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) VALUES (" +
          std::to_string(wOrdem52) + ", " + std::to_string(wCampo) + ", '" + wCodigo + "', 'Campo')");
    int wChave = 0;
    for (int wNat : {5102000, 1102000})
      for (const auto& [wOrdem52, wTexto] : {std::tuple{1002, "geral"}, std::tuple{1011, "ipi"}, std::tuple{1012, "st"}})
        SQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
            "VALUES (5, " + std::to_string(++wChave) + ", " + std::to_string(wOrdem52) + ", 23, " +
            std::to_string(wNat) + ", '" + wTexto + "')");
    for (int e : {1, 4}) {
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'FALSE', 'FALSE')");
      SQL("UPDATE TEMPRESAS SET BDCODUF = 23, BDCODPLAE115 = 5 WHERE BDCODEMP = " + std::to_string(e));
    }
  }

  // An attended run of March 2024 with every option on; the review confirms without a screen.
  void Importa(int prEmp, const std::string& prCNPJ) {
    teste::ExecutaSpedAssistida(*teste::ImportadorSpedTeste(FDono.get(), prEmp, EncodeDate(2024, 3, 1),
                                                            EncodeDate(2024, 3, 31),
                                                            Grava(ArquivoImpostosE115(prCNPJ)), FCaixas));
  }

  int Encenados() {
    return Con()
        .ValorSQL("SELECT (SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP) + (SELECT COUNT(*) FROM "
                  "TMP_OKA_EMP_TMOVSAIITENS_TEMP) + (SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP) + (SELECT COUNT(*) "
                  "FROM TMP_OKA_EMP_TMOVENTITENS_TEMP) + (SELECT COUNT(*) FROM TMP_OKA_EMP_TAJUICMSE115_TEMP) FROM "
                  "RDB$DATABASE")
        .AsInteger();
  }
};

}  // namespace E115ImpostosSessaoTest_

using namespace E115ImpostosSessaoTest_;

// Sale 801 and purchase 901 of the file, each of one line with IPI 10.00 and ST 5.40 of the note.
// The lines keep neither (the companies keep no IPI of their own; the sale's ST is not the line's,
// the purchase's was withheld on entry), yet a line being imported gives its IPI action the note's
// 10.00 on either side and the sale's ST action the note's 5.40 (the purchase's ST action nothing);
// the accounting value action its own. The same file again (its notes found stored) leaves one value per
// action (none doubled, none loose); the other company's run gets its own and leaves the first one's as they
// were. Nothing is left staged; ledger and orphan checks after each run.
TEST_F(E115ImpostosSessao, ImportedLinesTakeTheIPIAndSTTheImportTookFromTheNoteOnEitherSide) {
  // Line: number, order, nature, accounting value, IPI, ST; then value, month, code, description.
  const std::vector<std::string> wSaidas = {"801|1|5102000|115,4|0|0|115,4|202403|1002|5102, documento 801 geral",
                                            "801|1|5102000|115,4|0|0|10|202403|1011|5102, documento 801 ipi",
                                            "801|1|5102000|115,4|0|0|5,4|202403|1012|5102, documento 801 st"};
  const std::vector<std::string> wEntradas = {"901|1|1102000|115,4|0|0|115,4|202403|1002|1102, documento 901 geral",
                                              "901|1|1102000|115,4|0|0|10|202403|1011|1102, documento 901 ipi"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (const TEmpresaImpostosE115& e : cEmpresasImpostos) {
      SCOPED_TRACE(e.Codigo);
      Importa(e.Codigo, e.CNPJ);
      EXPECT_EQ(Encenados(), 0);
      EXPECT_EQ(DocumentosE115(Con(), e.Codigo, "SAI"), wSaidas);
      EXPECT_EQ(DocumentosE115(Con(), e.Codigo, "ENT"), wEntradas);
      teste::ConfereLivrosSped(Con());
    }
    EXPECT_EQ(DocumentosE115(Con(), cEmpresasImpostos[0].Codigo, "SAI"), wSaidas);
  }
}

// One exits session holding exits of three companies, staged through the exits' managers: 1 and 4
// of Rio Grande do Sul (E115 plan 5), 2 of São Paulo between them. Its commit gives each line of
// the two companies of Rio Grande do Sul its accounting value action's value (no IPI nor ST on the
// lines: none of those), the other company's line none; the same exits staged again and committed
// replace them with one value each (none doubled, none loose). Nothing is left staged; ledger and
// orphan checks after each commit.
TEST_F(E115ImpostosSessao, ASessionOfSeveralCompaniesGivesValuesToEachCompanyOfRioGrandeDoSul) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODPLAE115) VALUES (2, 'Paulista', "
      "3550308, 26, '11.111.111/0001-91', 5)");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (2, 202401, "
      "'FALSE', 'FALSE')");
  auto Linhas = [&](int prEmp) {
    return teste::LinhasSpedTeste(
        Con(), "SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDORDEM, CAST(A.BDVLRINFADI AS NUMERIC(18,2)), A.BDORDEM52, "
               "A.BDREFERENCIA FROM OKA_EMP_TMOVSAI H JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = H.BDCODEMP AND "
               "I.BDCHAVE = H.BDCHAVE) LEFT JOIN TOL_OKA_EMP_TMOVSAIE115 T ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = "
               "I.BDCHAVE AND T.BDORDEM = I.BDORDEM) LEFT JOIN OKA_EMP_TAJUICMSE115 A ON (A.BDCODEMP = T.BDCODEMP AND "
               "A.BDORDEME115 = T.BDORDEME115) WHERE H.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
    S->AddAggregateDAO(I);
    for (const auto& [wEmp, wChave, wValor] : {std::tuple{1, 601, "250"}, std::tuple{2, 602, "300"},
                                               std::tuple{4, 603, "350"}, std::tuple{1, 604, "120"}}) {
      S->Append();
      S->SetCODEMP(wEmp);
      S->SetCHAVE(wChave);
      if (wVez == 2) S->FieldByName("BDEDITCHAVE").SetAsInteger(wChave);
      S->FieldByName("BDNUMDOCINI").SetAsString(std::to_string(wChave));
      S->FieldByName("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
      S->FieldByName("BDCONDPGTO").SetAsInteger(0);
      S->Post();
      I->Append();
      I->FieldByName("BDCODEMP").SetAsInteger(wEmp);
      I->FieldByName("BDCHAVE").SetAsInteger(wChave);
      I->FieldByName("BDORDEM").SetAsInteger(1);
      I->FieldByName("BDCODNAT").SetAsInteger(5102000);
      I->FieldByName("BDVLRCONTAB").SetAsCurrency(Currency::Parse(wValor));
      I->Post();
    }
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
    EXPECT_EQ(Linhas(1), (std::vector<std::string>{"601|1|250|1002|202403", "604|1|120|1002|202403"}));
    EXPECT_EQ(Linhas(2), std::vector<std::string>{"602|1|null|null|null"});
    EXPECT_EQ(Linhas(4), std::vector<std::string>{"603|1|350|1002|202403"});
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TAJUICMSE115").AsInteger(), 3);
    EXPECT_EQ(Encenados(), 0);
    teste::ConfereLivrosSped(Con());
  }
}

// The copy of a session's staged E115 values at its commit, for companies 901 and 903 (of Rio Grande
// do Sul, default plan with an action of the accounting value for nature 5102000): a value an exit
// line generated while imported (type 100, under the key the server reserved for it and its link
// carries) and, in a session of its own, a record of the file (type 103, the writer's local order).
// Another value stored under the generated value's key before the commit (brought in by other means)
// is never overwritten: the copy stops with the reason and stores nothing of the session. The file's
// record takes a key above every stored one; once the other value has a key of its own, the generated
// value is stored under its key, the other value untouched.
TEST(E115GravacaoSessao, AGeneratedValueNeverTakesTheRowOfAnotherValue) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& C = wBanco.Conexao();
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  C.ExecSQL("INSERT INTO OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) VALUES (5, "
            "'Padrão', 'TRUE', 0)");
  C.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) VALUES (1002, 5, "
            "'RS000002', 'Contábil')");
  C.ExecSQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
            "VALUES (5, 1, 1002, 23, 5102000, 'geral')");
  int wSessao = 80;
  for (int wEmp : {901, 903}) {
    SCOPED_TRACE(wEmp);
    const std::string E = std::to_string(wEmp);
    C.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) VALUES (" + E + ", 'RS', 23, 0)");
    // The staged values' manager of an exits import and its link manager, as the exit items' manager
    // creates them.
    auto* wE115 = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(wDono.get(), true, true, true);
    wE115->SetSessaoImp(++wSessao);
    auto* wVinculos = TTOL_OKA_EMP_TMOVSAIE115MGR::CreateMgr(wDono.get(), true, true);
    auto* wLinha = TSQLMGR::CreateMgr(wDono.get());
    wLinha->CommandText("select cast(" + E + " as integer) BDCODEMP, cast(10 as integer) BDCHAVE, cast(1 as integer) "
                        "BDORDEM, cast(5102000 as integer) BDCODNAT, cast(80 as double precision) BDVLRCONTAB, "
                        "cast('2024-03-15' as date) BDDATAEMISSAO, cast('77' as varchar(20)) BDNUMDOCINI from "
                        "RDB$DATABASE");
    TOKA_BASE_TACOESIMPE115MGR* wAcoes = nullptr;
    ASSERT_TRUE(wVinculos->ExisteAcaoE115(wLinha, wAcoes, 23, 0));
    std::unique_ptr<TOKA_BASE_TACOESIMPE115MGR> wDonoAcoes(wAcoes);
    wVinculos->ExecutaInsertsImportacaoE115(wLinha, wE115, wAcoes);
    ASSERT_EQ(wVinculos->RecordCount(), 1);
    const int64_t wChave = wVinculos->GetORDEME115();
    // The file's record, written by the SPED writer into its own session.
    TImportacaoE115 wArquivo(wDono.get());
    TOKA_EMP_TAJUICMSE115MGR* wDoArquivo = wArquivo.GetOKA_EMP_TAJUICMSE115();
    wDoArquivo->SetSessaoImp(++wSessao);
    wArquivo.InicializaVariaveis();
    wArquivo.SetCODEMPLay(wEmp);
    wArquivo.SetREFERENCIALay(202403);
    wArquivo.SetVLRINFADILay(12.5);
    wArquivo.SetDESCINFADILay("lido");
    wArquivo.SetCODINFAD52Lay("RS000002");
    wArquivo.SetRegistro();
    // The company's values by key: whether under the generated value's key, value, type, description.
    auto Valores = [&]() {
      return teste::LinhasSpedTeste(C, "SELECT IIF(BDORDEME115 = " + std::to_string(wChave) + ", 'gerada', 'outra'), "
                                       "CAST(BDVLRINFADI AS NUMERIC(18,2)), BDCODTIPO, BDDESCINFADI FROM "
                                       "OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = " + E + " ORDER BY BDORDEME115");
    };
    C.ExecSQL("INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, BDDESCINFADI, "
              "BDCODTIPO) VALUES (" + E + ", " + std::to_string(wChave) + ", 202403, 77, 'digitado', 0)");
    EXPECT_FALSE(wE115->GravaTemporarioNaBase());
    EXPECT_NE(wE115->GetErroGravacao().find("já pertence a outro valor"), std::string::npos) << wE115->GetErroGravacao();
    EXPECT_EQ(Valores(), std::vector<std::string>{"gerada|77|0|digitado"});
    // The file's record goes above every stored key.
    ASSERT_TRUE(wDoArquivo->GravaTemporarioNaBase()) << wDoArquivo->GetErroGravacao();
    C.ExecSQL(wDoArquivo->GetDeleteHugeFileForTpIntegracao());
    EXPECT_EQ(Valores(), (std::vector<std::string>{"gerada|77|0|digitado", "outra|12,5|103|lido"}));
    // The other value moved to a key of its own: the generated one goes in under its key.
    C.ExecSQL("UPDATE OKA_EMP_TAJUICMSE115 SET BDORDEME115 = (SELECT PMAIOR FROM SP_RESERVA_CHAVES_E115(" + E +
              ", 1)) WHERE BDCODEMP = " + E + " AND BDORDEME115 = " + std::to_string(wChave));
    ASSERT_TRUE(wE115->GravaTemporarioNaBase()) << wE115->GetErroGravacao();
    C.ExecSQL(wE115->GetDeleteHugeFileForTpIntegracao());
    EXPECT_EQ(Valores(), (std::vector<std::string>{"gerada|80|100|5102, documento 77 geral", "outra|12,5|103|lido",
                                                   "outra|77|0|digitado"}));
    EXPECT_EQ(C.ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TAJUICMSE115_TEMP").AsInteger(), 0);
    teste::ConfereLivrosSped(C);
  }
}
