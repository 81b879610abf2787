// The SPED file import of registers 1921, 1922, 1923 and 1926 on copies of the template database:
// what each writer stages (only the values set, the running orders, the resolved codes), the
// server's check of the session, the write of the consistent rows under final orders with their
// children, a second import of the same lines, and a write the database refuses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assessment/subassessment/uImportacaoAjuste1921.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace subapuracaoimportacao_test {

// Drives the SPED import of registers 1921, 1922, 1923 and 1926 from the writers to the final
// tables. The Linha helpers fill a writer and stage one row in a TMP table under the writer's
// session number; 1922 and 1923 rows hang on the 1921 row staged last, while 1926 has its own
// writer and session. Encena flushes the staged rows for tests that read the TMP tables directly.
// Confirma follows the whole path: resolve codes, check every register, write parent before
// children, clean up the session. Rows with findings remain staged, the others move on under new
// orders.
class SubApuracaoImportacao : public ::testing::Test {
 protected:
  // Declared before FDono so that it outlives the managers and writers created with that owner.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  std::string Texto(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsString(); }
  // Inteiro falls back on a default value, so a null column needs its own test to be told from a
  // number.
  bool Nulo(const std::string& s) { return FBanco.Conexao().ValorSQL(s).IsNull(); }

  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (901, 'SP', 26)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) values (902, 'MG', 11)");
    // Two versions of SP000001 (the one that started last is 6) and a code with '1' as third character.
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI) values (1, 26, 'SP000001', "
        "'2019-01-01')");
    // Same code as the row above with a later start, 2023 against 2019, so the resolution has to
    // choose 6 over 1.
    Exec(
        "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI) values (6, 26, 'SP000001', "
        "'2023-01-01')");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD) values (7, 26, 'SP100007')");
    Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (501, '55', 'NF-e')");
    Exec(
        "insert into OKA_BASE_TTABCODICMSREC (BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC) values (1, '000', "
        "'ICMS a recolher')");
    // Three spellings for the lookup of 1926: 77 is stored with a hyphen, 78 without one, and 79
    // belongs to state 11.
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (77, 'ICMS SP', '103-1', 26)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (78, 'Sem traço', '6321', 26)");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (79, 'MG', '0121', 11)");
    // Stored with punctuation. The tests send this number both punctuated and as bare digits, and
    // both must find 3001.
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (3001, 'Fornecedor', '11.222.333/0001-81')");
  }

  // A 1921 line and what hangs on it, as the SPED file import passes them.
  void Linha1921(TImportacaoAjuste1921& W, int prEmp, int prSubApu, const std::string& prCodigo, Currency prValor) {
    // The writer is reused from line to line, so it is reset first; otherwise a field not given
    // here could keep the value of the previous line.
    W.InicializaVariaveis();
    W.SetCodEmpLay(prEmp);
    W.SetCodSubApuLay(prSubApu);
    W.SetCodAjuICMS(prCodigo);
    W.SetDescCompLay("ajuste " + prCodigo);
    W.SetValorLay(prValor);
    W.SetReferenciaLay(202403);
    W.SetCodTipoLay(103);
    // Stages the row and gives it its order, which GetOrdem1921 then hands to the 1922 and 1923
    // lines.
    W.SetRegistro();
  }
  void Linha1922(TImportacaoAjuste1921& W, int prEmp, int prSubApu, int prIndProc) {
    TImportacaoAjuste1922* P = W.GetImportacao1922();
    P->InicializaVariaveis();
    P->SetCodEmpLay(prEmp);
    P->SetCodSubApuLay(prSubApu);
    // Ties the process to the adjustment staged last by W, so Linha1922 has to come after its
    // Linha1921 and before the next one. Linha1923 follows the same rule.
    P->SetOrdem1921Lay(W.GetOrdem1921());
    P->SetNrDocLay("DOC");
    P->SetNumProcLay("123");
    P->SetIndProcLay(prIndProc);
    P->SetRegistro();
  }
  void Linha1923(TImportacaoAjuste1921& W, int prEmp, int prSubApu, const std::string& prCNPJ,
                 const std::string& prModelo, Currency prValor) {
    TImportacaoAjuste1923* D = W.GetImportacao1923();
    D->InicializaVariaveis();
    D->SetCodEmpLay(prEmp);
    D->SetCodSubApuLay(prSubApu);
    D->SetOrdem1921Lay(W.GetOrdem1921());
    // Without a CNPJ none of the participant's setters is called, which leaves the row with
    // whatever InicializaVariaveis put there.
    if (!prCNPJ.empty()) {
      D->SetCgcTerLay(prCNPJ);
      D->SetNomeTerLay("Fornecedor");
      D->SetIETerLay("123456");
    }
    D->SetDocFisLay(prModelo);
    D->SetSerieLay("1");
    D->SetNumDocLay(4567);
    D->SetDtDocLay(EncodeDate(2024, 3, 10));
    D->SetCodProdArqLay("P1");
    D->SetValorLay(prValor);
    D->SetRegistro();
  }
  void Linha1926(TImportacaoAjuste1926& W, int prEmp, int prSubApu, const std::string& prObrigacao,
                 const std::string& prReceita, const std::string& prRef) {
    W.InicializaVariaveis();
    W.SetCodEmpLay(prEmp);
    W.SetCodSubApuLay(prSubApu);
    W.SetCodICMSRec(prObrigacao);
    W.SetValorLay(Currency(50));
    W.SetDataVencLay(EncodeDate(2024, 4, 20));
    W.SetCodRecLay(prReceita);
    W.SetIndProcLay(9);
    // Passed as text in MMYYYY, unlike 1921, which takes the number 202403. "032024" must end up
    // as 202403.
    W.SetReferenciaLay(prRef);
    W.SetRegistro();
  }

  // Flushes the staged rows of the writers into their session tables.
  void Encena(TImportacaoAjuste1921& W) {
    // Parent and children have separate managers, and each one holds rows of its own to flush.
    W.GetDAO1921()->CommitRetanning();
    W.GetDAO1921()->GetDAO1922()->CommitRetanning();
    W.GetDAO1921()->GetDAO1923()->CommitRetanning();
  }

  // The host's confirm: the server checks, the write of each manager and the clean-up of the session.
  void Confirma(TImportacaoAjuste1921& W, TImportacaoAjuste1926& O) {
    // Resolved before the checks, because an adjustment whose code is not registered is itself a
    // finding.
    W.SetCodigosAjusteImportacao();
    TOKA_EMP_TMOVAJU1921MGR* A = W.GetDAO1921();
    // All checks run before the first write. A finding on a 1923 document keeps its 1921
    // adjustment staged, so checking the documents after the adjustments were written would come
    // too late.
    A->GetInconsistenciaHugeFile(nullptr);
    A->GetDAO1922()->GetInconsistenciaHugeFile(nullptr);
    A->GetDAO1923()->GetInconsistenciaHugeFile(nullptr);
    O.GetDAO1926()->GetInconsistenciaHugeFile(nullptr);
    // The adjustment goes before its children, which refer to its order. ASSERT_TRUE requires a
    // void function and leaves only this helper, not the test that called it.
    ASSERT_TRUE(A->GravaTemporarioNaBase()) << A->GetErroGravacao();
    ASSERT_TRUE(A->GetDAO1922()->GravaTemporarioNaBase()) << A->GetDAO1922()->GetErroGravacao();
    ASSERT_TRUE(A->GetDAO1923()->GravaTemporarioNaBase()) << A->GetDAO1923()->GetErroGravacao();
    ASSERT_TRUE(O.GetDAO1926()->GravaTemporarioNaBase()) << O.GetDAO1926()->GetErroGravacao();
    // Rows with findings and the findings themselves are still there afterwards; the confirmation
    // test reads both.
    Exec(A->GetDeleteHugeFileForTpIntegracao());
    Exec(O.GetDAO1926()->GetDeleteHugeFileForTpIntegracao());
  }
};

TEST_F(SubApuracaoImportacao, Escritor1921GravaSoOQueFoiInformadoEmOrdemDaImportacao) {
  TImportacaoAjuste1921 W(FDono.get());
  // Staged rows of different imports share the TMP tables, so queries are narrowed by this session
  // number.
  const int S = W.GetDAO1921()->GetSessaoImp();
  Linha1921(W, 901, 3, "SP000001", Currency(-1));  // -1.00 is "not set"
  Linha1921(W, 901, 3, "#", Currency(0));          // 0.00 is a value
  // Third row, with only company and type set: the sub-assessment and the reference must come out
  // null, not as the values of the row before.
  W.InicializaVariaveis();                         // nothing but the company and type
  W.SetCodEmpLay(902);
  W.SetCodTipoLay(103);
  W.SetRegistro();
  Encena(W);
  // Tail shared by the queries below; the order within the import is appended, 1 to 3 for the
  // three lines above.
  const std::string T =
      "from TMP_OKA_EMP_TMOVAJU1921_TEMP where BDSESSAO = " + std::to_string(S) + " and BDORDEM1921 = ";
  EXPECT_TRUE(Nulo("select BDVALOR " + T + "1"));
  EXPECT_EQ(Texto("select BDCODAJUPAD " + T + "1"), "SP000001");
  // Counts on BDVALOR = 0 instead of reading the value, since a null would not match the
  // condition.
  EXPECT_EQ(Inteiro("select count(*) " + T + "2 and BDVALOR = 0"), 1);
  // "#" stands for no code in the line, so the column is null and there is nothing to resolve
  // later.
  EXPECT_TRUE(Nulo("select BDCODAJUPAD " + T + "2"));
  EXPECT_TRUE(Nulo("select BDCODSUBAPU " + T + "3"));
  EXPECT_TRUE(Nulo("select BDREFERENCIA " + T + "3"));
  EXPECT_EQ(Inteiro("select BDCODEMP " + T + "3"), 902);
  EXPECT_EQ(Inteiro("select count(*) " + T + "3 and BDCODTIPO = 103"), 1);
  // The codes resolve to the version that started last, with the type's description.
  W.SetCodigosAjusteImportacao();
  EXPECT_EQ(Inteiro("select BDCODAJUICMS " + T + "1"), 6);
  // The description numbers differ from the codes: code 3 is "Sub-apuração 1" and code 4 is
  // "Sub-apuração 2".
  EXPECT_EQ(Texto("select BDDESCSUBAPU " + T + "1"), "Sub-apuração 1");
  EXPECT_TRUE(Nulo("select BDCODAJUICMS " + T + "2"));
}

TEST_F(SubApuracaoImportacao, Escritores1922E1923OrdensParticipanteEModelo) {
  TImportacaoAjuste1921 W(FDono.get());
  const int S = W.GetDAO1921()->GetSessaoImp();
  Linha1921(W, 901, 3, "SP000001", Currency(10));
  Linha1922(W, 901, 3, 9);
  Linha1923(W, 901, 3, "11.222.333/0001-81", "55", Currency(4));
  Linha1923(W, 901, 3, "", "99", Currency(6));  // no participant after one with; an unknown model
  Linha1921(W, 901, 3, "SP000001", Currency(20));
  Linha1922(W, 901, 3, 1);
  Linha1923(W, 901, 3, "", "55", Currency(20));
  Encena(W);
  const std::string D = "from TMP_OKA_EMP_TMOVAJU1923_TEMP where BDSESSAO = " + std::to_string(S);
  // Written as adjustment.document. The document order starts again with each adjustment, hence
  // 2.1 and not 2.3. The inner select sorts the rows because the list takes them in the order they
  // arrive.
  EXPECT_EQ(Texto("select list(BDORDEM1921 || '.' || BDORDEM1923, ' ') from (select * " + D +
                  " order by BDORDEM1921, BDORDEM1923)"),
            "1.1 1.2 2.1");
  EXPECT_EQ(Texto("select BDIETER " + D + " and BDORDEM1921 = 1 and BDORDEM1923 = 1"), "123456");
  // The row before had 123456. "ISENTO" shows that the registration was reset, and that this is
  // the text stored when none is given.
  EXPECT_EQ(Texto("select BDIETER " + D + " and BDORDEM1921 = 1 and BDORDEM1923 = 2"), "ISENTO");
  EXPECT_TRUE(Nulo("select BDCNPJ " + D + " and BDORDEM1921 = 1 and BDORDEM1923 = 2"));
  EXPECT_TRUE(Nulo("select BDNOMETER " + D + " and BDORDEM1921 = 1 and BDORDEM1923 = 2"));
  // The model "55" is turned into the code 501 of its table; "99" has no row there and leaves the
  // code null.
  EXPECT_EQ(Inteiro("select BDCODDOCFIS " + D + " and BDORDEM1921 = 1 and BDORDEM1923 = 1"), 501);
  EXPECT_TRUE(Nulo("select BDCODDOCFIS " + D + " and BDORDEM1921 = 1 and BDORDEM1923 = 2"));
  EXPECT_EQ(Texto("select BDCODSAIDA " + D + " and BDORDEM1921 = 2"), "P1");
  const std::string P = "from TMP_OKA_EMP_TMOVAJU1922_TEMP where BDSESSAO = " + std::to_string(S);
  // Unlike the documents, processes are numbered through the whole import, so the second
  // adjustment has 2.2. The indicator 9 of the first line is stored as 3, while 1 stays 1.
  EXPECT_EQ(Texto("select list(BDORDEM1921 || '.' || BDORDEM1922 || ':' || BDINDPROC, ' ') from (select * " + P +
                  " order by BDORDEM1922)"),
            "1.1:3 2.2:1");
}

TEST_F(SubApuracaoImportacao, Escritor1926ReceitaPorEstadoReferenciaEOrdemPorSubApuracao) {
  TImportacaoAjuste1926 W(FDono.get());
  const int S = W.GetDAO1926()->GetSessaoImp();
  // Set before the lines because the state decides how a revenue code is sought: for SP the hyphen
  // before the last digit is tried as well as left out.
  W.SetUFEmp("SP");
  Linha1926(W, 901, 3, "000", "1031", "032024");  // sought as 103-1
  Linha1926(W, 901, 3, "999", "632-1", "13202");  // 632-1 absent: sought as 6321; a reference not MMYYYY
  Linha1926(W, 901, 4, "000", "#", "#");
  Linha1926(W, 901, 3, "000", "0121", "042024");  // 3 again: goes on from its last order; 012-1, then 0121
  W.SetUFEmp("MG");
  Linha1926(W, 902, 3, "000", "0121", "042024");  // other states: as given
  W.GetDAO1926()->CommitRetanning();
  const std::string T = "from TMP_OKA_EMP_TMOVAJU1926_TEMP where BDSESSAO = " + std::to_string(S) + " and ";
  // Orders run per sub-assessment: the fourth line returns to 3 after a line of 4 and gets 3.3.
  // Its code 0121 finds 79, a row of state 11, so the lookup is not limited to the company's
  // state. The 0 in 4.1:0 is the coalesce of a null code.
  EXPECT_EQ(Texto("select list(BDCODSUBAPU || '.' || BDORDEM1926 || ':' || coalesce(BDCODREC, 0), ' ') from "
                  "(select * " +
                  T + "BDCODEMP = 901 order by BDCODSUBAPU, BDORDEM1926)"),
            "3.1:77 3.2:78 3.3:79 4.1:0");
  EXPECT_EQ(Inteiro("select BDREFERENCIA " + T + "BDCODSUBAPU = 3 and BDORDEM1926 = 1 and BDCODEMP = 901"), 202403);
  // "13202" has five characters and cannot be read as month and year, so the reference is null and
  // the row is staged all the same.
  EXPECT_TRUE(Nulo("select BDREFERENCIA " + T + "BDCODSUBAPU = 3 and BDORDEM1926 = 2 and BDCODEMP = 901"));
  EXPECT_EQ(Texto("select BDDESCREC " + T + "BDCODSUBAPU = 3 and BDORDEM1926 = 1 and BDCODEMP = 901"), "ICMS SP");
  EXPECT_EQ(Inteiro("select BDCODICMSREC " + T + "BDCODSUBAPU = 3 and BDORDEM1926 = 1 and BDCODEMP = 901"), 1);
  EXPECT_TRUE(Nulo("select BDCODICMSREC " + T + "BDCODSUBAPU = 3 and BDORDEM1926 = 2 and BDCODEMP = 901"));
  EXPECT_EQ(Texto("select BDDESCSUBAPU " + T + "BDCODSUBAPU = 4"), "Sub-apuração 2");
  EXPECT_EQ(Inteiro("select BDINDPROC " + T + "BDCODSUBAPU = 4"), 3);
  // Linha1926 sets no type; the writer supplies 103 itself.
  EXPECT_EQ(Inteiro("select BDCODTIPO " + T + "BDCODSUBAPU = 4"), 103);
  EXPECT_EQ(Inteiro("select BDCODREC " + T + "BDCODEMP = 902"), 79);
  EXPECT_EQ(Inteiro("select count(*) " + T + "BDCODEMP = 902 and BDDTVENCIMENTO = '2024-04-20'"), 1);
}

TEST_F(SubApuracaoImportacao, ConfirmacaoGravaAsLinhasSemAchadosComOrdensFinaisEOSegundoArquivoOutraVez) {
  // The second turn imports the same lines with new writers. Nothing recognises them as repeated,
  // so the final tables must hold one more set, not the same one.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    TImportacaoAjuste1921 W(FDono.get());
    TImportacaoAjuste1926 O(FDono.get());
    O.SetUFEmp("SP");
    const int S = W.GetDAO1921()->GetSessaoImp();
    Linha1921(W, 901, 3, "SP000001", Currency::Parse("100.5"));
    Linha1922(W, 901, 3, 0);
    // Bare digits here, punctuation in TTERCEIRO. The two documents add up to the adjustment: 40 +
    // 60.5 = 100.5.
    Linha1923(W, 901, 3, "11222333000181", "55", Currency(40));
    Linha1923(W, 901, 3, "", "55", Currency::Parse("60.5"));
    Linha1921(W, 901, 3, "SP100007", Currency(5));  // third character '1': a finding
    // This document has no fault of its own, but it must stay staged with its adjustment.
    Linha1923(W, 901, 3, "", "55", Currency(5));
    Linha1921(W, 901, 4, "SP000001", Currency(7));
    // Here the fault is in the child: the adjustment of order 3 is consistent and is held back by
    // its document.
    Linha1923(W, 901, 4, "99.999.999/0001-99", "55", Currency(7));  // unknown participant: a finding
    Linha1926(O, 901, 3, "000", "1031", "032024");
    Linha1926(O, 901, 3, "XXX", "1031", "032024");  // unknown obligation: a finding
    Linha1926(O, 901, 4, "000", "1031", "032024");
    Confirma(W, O);

    // Findings, each listed by its own manager.
    auto* A = W.GetDAO1921();
    auto* wAchados = TSQLMGR::CreateMgr(FDono.get());
    EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TBLOCO1900 where BDSESSAO = " + std::to_string(S) +
                      " and BDCODINCONSISTENCIA = 1902 and BDORDEM1921 = 2"),
              1);
    wAchados->CommandText(A->GetSQLInconsistencias());
    // One row although the session has two findings, since each manager's query lists those of its
    // own register.
    ASSERT_EQ(wAchados->RecordCount(), 1);
    EXPECT_EQ(wAchados->FieldByName("BDDESCRICAO").AsString(),
              "1921 - Ajuste/benefício/incentivo do ICMS - Sub-apuraçao 3, ordem 2: código de ajuste com o terceiro "
              "caractere diferente de 0!");
    auto* D = A->GetDAO1923();
    wAchados->CommandText(D->GetSQLInconsistencias());
    ASSERT_EQ(wAchados->RecordCount(), 1);
    EXPECT_EQ(wAchados->FieldByName("BDDESCRICAO").AsString(),
              "1923 - Identificação dos documentos fiscais da sub-apuração de ICMS 4, ordem 3, ordem 1923 1: "
              "participante não cadastrado!");
    auto* M = O.GetDAO1926();
    // Set on the 1926 manager, whose findings lie under another session than those of W.
    wAchados->CommandText(M->GetSQLInconsistencias());
    ASSERT_EQ(wAchados->RecordCount(), 1);
    EXPECT_EQ(wAchados->FieldByName("BDDESCRICAO").AsString(),
              "1926 - Lançamento de obrigações do ICMS a recolher - sub-apuração 3, ordem 2: código da obrigação a "
              "recolher não cadastrado!");

    // One consistent adjustment per file, under a final order, with its process and both documents.
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921 where BDCODEMP = 901"), wVez);
    // Final orders are assigned at the write, so the highest one belongs to this turn's
    // adjustment.
    const int64_t wOrdem = Inteiro("select max(BDORDEM1921) from OKA_EMP_TMOVAJU1921 where BDCODEMP = 901");
    const std::string wDoPai = " where BDCODEMP = 901 and BDORDEM1921 = " + std::to_string(wOrdem);
    EXPECT_EQ(Inteiro("select BDCODAJUICMS from OKA_EMP_TMOVAJU1921" + wDoPai), 6);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921" + wDoPai + " and BDVALOR = 100.5"), 1);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1922" + wDoPai), 1);
    EXPECT_EQ(Texto("select list(BDORDEM1923 || ':' || coalesce(BDCODTER, 0), ' ') from (select * from "
                    "OKA_EMP_TMOVAJU1923" +
                    wDoPai + " order by BDORDEM1923)"),
              "1:3001 2:0");
    // The comparison is made in the database, so the decimal sum is not converted on the way to
    // the test.
    EXPECT_EQ(Inteiro("select iif(sum(BDVALOR) = 100.5, 1, 0) from OKA_EMP_TMOVAJU1923" + wDoPai), 1);
    // The adjustments with a finding stay staged whole, with their documents.
    EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1921_TEMP where BDSESSAO = " + std::to_string(S)), 2);
    // One document each for the staged orders 2 and 3. The only 1922 row belonged to order 1,
    // which was written, so none is left below.
    EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1923_TEMP where BDSESSAO = " + std::to_string(S)), 2);
    EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1922_TEMP where BDSESSAO = " + std::to_string(S)), 0);
    // Obligations: orders per sub-assessment, both sub-assessments start at 1, the second file goes on.
    EXPECT_EQ(Texto("select list(BDCODSUBAPU || '.' || BDORDEM1926, ' ') from (select * from OKA_EMP_TMOVAJU1926 "
                    "where BDCODEMP = 901 order by BDCODSUBAPU, BDORDEM1926)"),
              wVez == 1 ? "3.1 4.1" : "3.1 3.2 4.1 4.2");
    // Three obligations per file less the one with a finding gives two per turn. The combined
    // condition also checks that type, reference, revenue and indicator reached the final table.
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926 where BDCODEMP = 901 and BDCODTIPO = 103 and "
                      "BDREFERENCIA = 202403 and BDCODREC = 77 and BDINDPROC = 3"),
              2 * wVez);
    EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1926_TEMP where BDSESSAO = " +
                      std::to_string(M->GetSessaoImp())),
              1);
    // A second write of the same session writes nothing again.
    ASSERT_TRUE(A->GravaTemporarioNaBase());
    ASSERT_TRUE(M->GravaTemporarioNaBase());
    // The rows written the first time have left the staging table, and those still there have
    // findings, so the counts must not move.
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921 where BDCODEMP = 901"), wVez);
    EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1926 where BDCODEMP = 901"), 2 * wVez);
  }
}

TEST_F(SubApuracaoImportacao, GravacaoRecusadaPeloBancoERelatadaENadaFica) {
  Exec("create exception E_TESTE_1921 'gravação recusada'");
  // Refuses the documents, not the adjustment, so the failure comes after the parent's insert has
  // become possible.
  Exec("create trigger TBI_TESTE_1923 for OKA_EMP_TMOVAJU1923 before insert as begin exception E_TESTE_1921; end");
  TImportacaoAjuste1921 W(FDono.get());
  TImportacaoAjuste1926 O(FDono.get());
  Linha1921(W, 901, 3, "SP000001", Currency(10));
  Linha1923(W, 901, 3, "", "55", Currency(10));
  W.SetCodigosAjusteImportacao();
  TOKA_EMP_TMOVAJU1921MGR* A = W.GetDAO1921();
  A->GetInconsistenciaHugeFile(nullptr);
  A->GetDAO1923()->GetInconsistenciaHugeFile(nullptr);
  // Only the 1921 manager is asked to write, yet the trigger on 1923 makes it fail: its write
  // takes the documents along. That is why the adjustment must disappear again too.
  EXPECT_FALSE(A->GravaTemporarioNaBase());
  EXPECT_NE(A->GetErroGravacao().find("gravação recusada"), std::string::npos) << A->GetErroGravacao();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921"), 0);
  // Both staged rows are back as they were, so a refused write loses nothing of the import.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1921_TEMP where BDSESSAO = " +
                    std::to_string(A->GetSessaoImp())),
            1);
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1923_TEMP where BDSESSAO = " +
                    std::to_string(A->GetSessaoImp())),
            1);
}

TEST_F(SubApuracaoImportacao, ProcedimentoAceitaSoAsTabelasDoBloco) {
  // One wrong argument per call: a table outside the block, a findings table that is not the
  // expected one, and an order column that does not go with 1926.
  for (const char* wChamada :
       {"EXECUTE PROCEDURE SP_GRAVAR_DAO(1, 'OKA_EMP_TMOVENT', 'OKA_INCON_TBLOCO1900', 'BDCHAVE')",
        "EXECUTE PROCEDURE SP_GRAVAR_DAO(1, 'OKA_EMP_TMOVAJU1921', 'TEMPRESAS', 'BDORDEM1921')",
        "EXECUTE PROCEDURE SP_GRAVAR_DAO(1, 'OKA_EMP_TMOVAJU1926', 'OKA_INCON_TBLOCO1900', "
        "'BDORDEM1921')"}) {
    try {
      Exec(wChamada);
      ADD_FAILURE() << "accepted: " << wChamada;
    } catch (const std::exception& e) {
      // The text is checked because any other database error, such as an unknown procedure, would
      // also be caught here.
      EXPECT_NE(std::string(e.what()).find("não aceita"), std::string::npos) << e.what();
    }
  }
  // A permitted combination has to pass without an exception, which shows that the refusals above
  // depend on the arguments.
  Exec("EXECUTE PROCEDURE SP_GRAVAR_DAO(1, 'OKA_EMP_TMOVAJU1922', 'OKA_INCON_TBLOCO1900', 'BDORDEM1921')");
}

// Each rule of the server's check once, then the check again: the session keeps one set of findings.
TEST_F(SubApuracaoImportacao, VerificacaoDoServidorPorRegraESegundaVez) {
  // Starts on 2024-05-01, after the reference 202403 of the lines, so the code is registered but
  // not yet in force.
  Exec(
      "insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI, BDDATAFIM) values (8, 26, "
      "'SP000008', '2024-05-01', null)");
  TImportacaoAjuste1921 W(FDono.get());
  TImportacaoAjuste1926 O(FDono.get());
  O.SetUFEmp("SP");
  Linha1921(W, 901, 3, "SP000001", Currency(1));                  // 1: consistent
  Linha1921(W, 901, 3, "SP999999", Currency(1));                  // 2: 1901 not registered
  Linha1921(W, 901, 3, "SP000008", Currency(1));                  // 3: 1903 starts after 202403
  Linha1921(W, 901, 9, "SP000001", Currency(-5));                 // 4: 1904 and 1905
  Linha1923(W, 901, 9, "", "99", Currency(1));                    //    1906 model unknown
  Linha1923(W, 901, 9, "55.555.555/0001-55", "55", Currency(1));  // staged participant: linked
  Linha1926(O, 901, 3, "000", "9999", "032024");                  // 1909 revenue not registered
  // Company only: each missing value has to produce its own finding on this single row.
  O.InicializaVariaveis();                                        // 1904 (sub-assessment -1), 1908, 1909, 1910, 1905
  O.SetCodEmpLay(901);
  O.SetRegistro();
  W.SetCodigosAjusteImportacao();
  Encena(W);
  O.GetDAO1926()->CommitRetanning();
  const int S = W.GetDAO1921()->GetSessaoImp();
  const int S26 = O.GetDAO1926()->GetSessaoImp();
  // A participant that comes in the same import is still staged, under session 88, and not yet in
  // TTERCEIRO. Its digits carry no punctuation, unlike the document's.
  Exec(
      "insert into TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER) values (88, 4001, 'Novo', "
      "'55555555000155')");
  TYKMetodosClient C(&FBanco.Conexao());
  // Each finding becomes sub-assessment/1921.1923.1926:code, with 0 for an order that does not
  // apply. So 9/4.1.0:1906 is the first document of adjustment 4 in sub-assessment 9. The sort is
  // on this text, which puts -1 first.
  const std::string cAchados =
      "select list(r, ' ') from (select BDCODSUBAPU || '/' || coalesce(BDORDEM1921, 0) || '.' || coalesce(BDORDEM1923, "
      "0) || '.' || "
      "coalesce(BDORDEM1926, 0) || ':' || BDCODINCONSISTENCIA r from OKA_INCON_TBLOCO1900 where BDSESSAO in (";
  const std::string wSessoes = std::to_string(S) + ", " + std::to_string(S26) + ") order by 1)";
  // Both turns expect the same list: a repeated check must replace its findings, and the 1923
  // check must leave those that the 1921 check wrote for the same session.
  for (int wVez = 0; wVez < 2; ++wVez) {
    C.SetInconsistencia1921(S);
    C.SetInconsistencia1923(S, 88, 0);
    C.SetInconsistencia1926(S26);
    EXPECT_EQ(Texto(cAchados + wSessoes),
              "-1/0.0.1:1904 -1/0.0.1:1905 -1/0.0.1:1908 -1/0.0.1:1909 -1/0.0.1:1910 3/0.0.1:1909 3/2.0.0:1901 "
              "3/3.0.0:1903 9/4.0.0:1904 9/4.0.0:1905 9/4.1.0:1906")
        << "check " << wVez + 1;
  }
  // The check also writes to the staged row: it fills in the code of the participant found under
  // session 88. Only adjustment 4 has documents, so the order 2 is unique here.
  EXPECT_EQ(Inteiro("select BDCODTER from TMP_OKA_EMP_TMOVAJU1923_TEMP where BDSESSAO = " + std::to_string(S) +
                    " and BDORDEM1923 = 2"),
            4001);
}

// More lines than a packet: the packets flushed on the way keep every adjustment with its document.
TEST_F(SubApuracaoImportacao, ArquivoMaiorQueUmPacote) {
  TImportacaoAjuste1921 W(FDono.get());
  TImportacaoAjuste1926 O(FDono.get());
  for (int i = 0; i < 2100; ++i) {
    Linha1921(W, 901, 3, "SP000001", Currency(1));
    Linha1923(W, 901, 3, "", "55", Currency(1));
  }
  // Nothing was staged in O, so this also requires the 1926 check and write to succeed on an empty
  // session.
  Confirma(W, O);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1921 where BDCODEMP = 901"), 2100);
  // The join goes through the final order, so a document attached to the wrong or to no adjustment
  // changes the count. Each adjustment has one document, hence order 1 throughout.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TMOVAJU1923 d join OKA_EMP_TMOVAJU1921 a on "
                    "(a.BDCODEMP = d.BDCODEMP and a.BDORDEM1921 = d.BDORDEM1921) where d.BDORDEM1923 = 1"),
            2100);
  // No session filter: the table must be empty altogether.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TMOVAJU1923_TEMP"), 0);
}

}  // namespace subapuracaoimportacao_test
