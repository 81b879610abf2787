// Registry of complementary information: the digest, the import writer's searches and repetition
// rules, the merge of a session, the consultation by the database's hash and the linking request.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// The owner is declared after the database and is therefore destroyed before it, together with the
// managers created under it.
class InfComplementarRegistro : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  int Inteiro(const std::string& prSQL) { return static_cast<int>(FBanco.Conexao().ValorSQL(prSQL).AsInt64Def()); }
  // A null column comes back as "<null>", so that a failed comparison tells it apart from an empty
  // text.
  std::string Texto(const std::string& prSQL) {
    Variant v = FBanco.Conexao().ValorSQL(prSQL);
    return v.IsNull() ? std::string("<null>") : v.AsString();
  }

  // Inserts straight into the registry, past the manager. The digest is whatever the caller gives,
  // so a test can store one that does not belong to the text. A null prEmp makes a row shared by
  // all companies, and an empty prCod is stored as null.
  void Registra(int prOrdem, const Variant& prEmp, const std::string& prTexto, const std::string& prMD5,
                const std::string& prCod = "") {
    TTextoSQL w("INSERT INTO OKA_BASE_TCADINFCOM (BDORDEMINFCOM, BDCODEMP, BDCODINFCOM, BDDESCINFCOM, BDDESCMD5) VALUES (");
    w << prOrdem << ", ";
    if (prEmp.IsNull())
      w << "null";
    else
      w << prEmp.AsInteger();
    w << ", ";
    if (prCod.empty())
      w << "null";
    else
      w.Literal(prCod);
    w << ", ";
    w.Literal(prTexto) << ", ";
    w.Literal(prMD5) << ")";
    FBanco.Conexao().ExecSQL(w.Texto());
  }

  // Feeds one record to the import writer in the order it needs: reset, fill in the fields, then
  // SetRegistro, which acts on what was set. Calling SetRegistro earlier would work on incomplete
  // values. prTiraRepetido decides whether a repeated text is dropped.
  static void Escreve(TImportacaoInfComplementar& w, int prEmp, int prTipo, const std::string& prTexto,
                      bool prTiraRepetido, const std::string& prCod = "#") {
    w.InicializaVariaveis();
    w.SetCodEmpLay(prEmp);
    w.SetCodTipoLay(prTipo);
    w.SetCodInfComLay(prCod);
    w.SetDescInfComLay(prTexto);
    w.SetRegistro(prTiraRepetido);
  }
};

TEST_F(InfComplementarRegistro, DigestOfTheAsciiTextIgnoresWhichAccentedLetter) {
  EXPECT_EQ(DigestoMD5InfComplementar("Ação"), DigestoMD5InfComplementar("Aãço"));
  EXPECT_EQ(DigestoMD5InfComplementar("Ação"), DigestoMD5InfComplementar("A??o"));
  EXPECT_NE(DigestoMD5InfComplementar("Ação"), DigestoMD5InfComplementar("Acao"));
  EXPECT_EQ(DigestoMD5InfComplementar(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DigestoMD5InfComplementar("abc").size(), 32u);
  // The list form is upper case without accents; punctuation vanishes without leaving a space, so
  // "5-B" becomes "5B", and the ordinal sign turns into the letter O.
  EXPECT_EQ(TOKA_BASE_TCADINFCOMMGR::GetDescricaoLista("Ação, nº 5-B!"), "ACAO NO 5B");
}

TEST_F(InfComplementarRegistro, ASecondImportFindsTheTextByItsDigest) {
  auto* m = TOKA_BASE_TCADINFCOMMGR::CreateMgr(FDono.get(), true, true, true);
  TImportacaoInfComplementar w(m);
  Escreve(w, 1, 103, "Texto  da   nota", false, "01");
  ASSERT_TRUE(m->GravaTemporarioNaBase()) << m->GetErroGravacao();
  // Two spaces become one in one pass: three become two.
  EXPECT_EQ(Texto("SELECT BDDESCINFCOM FROM OKA_BASE_TCADINFCOM"), "Texto da  nota");
  // The digest is taken from the text after its spaces are reduced, not from the text received.
  // The import must reduce before it searches, or it would never find its own rows.
  EXPECT_EQ(Texto("SELECT BDDESCMD5 FROM OKA_BASE_TCADINFCOM"), DigestoMD5InfComplementar("Texto da  nota"));
  // The hash column is built from the upper-case text, unlike the digest, which keeps the case.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TCADINFCOM WHERE BDDESCINFCOMHASH = HASH(UPPER('TEXTO DA  NOTA'))"), 1);

  // The next import loads the registry and finds the text by the digest it stored.
  std::unique_ptr<TOKA_BASE_TCADINFCOMMGR> c(TOKA_BASE_TCADINFCOMMGR::SetDaoInformacaoComplementar(nullptr, 1));
  TImportacaoInfComplementar w2(c.get());
  // The raw text is reduced once more to "Texto da  nota", whose digest is already registered, so
  // nothing is appended to the list or to the table.
  Escreve(w2, 1, 103, "Texto  da   nota", false, "01");
  EXPECT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TCADINFCOM"), 1);
}

TEST_F(InfComplementarRegistro, SurroundingBlanksAreNotRewrittenButACaseDifferenceAppends) {
  // The stored text has no surrounding blanks, but its digest is that of the text with them,
  // exactly what is imported below. The match leaves the row count at 2.
  Registra(10, 1, "Frete por conta", DigestoMD5InfComplementar(" Frete por conta "));
  Registra(11, 1, "PRODUTO IMPORTADO", DigestoMD5InfComplementar("PRODUTO IMPORTADO"));
  std::unique_ptr<TOKA_BASE_TCADINFCOMMGR> c(TOKA_BASE_TCADINFCOMMGR::SetDaoInformacaoComplementar(nullptr, 1));
  TImportacaoInfComplementar w(c.get());
  Escreve(w, 1, 107, " Frete por conta ", true);
  EXPECT_EQ(c->RecordCount(), 2);
  // Only the case differs from row 11, yet the digests differ too, so this counts as a new text.
  Escreve(w, 1, 107, "Produto importado", true);
  EXPECT_EQ(c->RecordCount(), 3);
  // GravaTemporarioNaBase is not called in this test: with a manager from
  // SetDaoInformacaoComplementar, SetRegistro itself brings the row into the registry table.
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TCADINFCOM WHERE BDDESCINFCOM = 'Produto importado'"), 1);
}

TEST_F(InfComplementarRegistro, RepetitionsInAnNfeFileAreWrittenOnceInASpedFileEachTime) {
  auto* n = TOKA_BASE_TCADINFCOMMGR::CreateMgr(FDono.get(), true, true, true);
  TImportacaoInfComplementar wNFe(n);
  Escreve(wNFe, 1, 107, "Informação repetida", true);
  Escreve(wNFe, 1, 107, "Informação repetida", true);
  // The second identical text was dropped because prTiraRepetido is true, so one row waits for the
  // merge.
  EXPECT_EQ(n->GetQtdPendentes(), 1);

  auto* s = TOKA_BASE_TCADINFCOMMGR::CreateMgr(FDono.get(), true, true, true);
  TImportacaoInfComplementar wSped(s);
  Escreve(wSped, 1, 103, "Informação repetida", false, "A1");
  Escreve(wSped, 1, 103, "Informação repetida", false, "A1");
  // With false, both records are kept although code and text are equal, and the writer's order
  // number moves on to 2.
  EXPECT_EQ(s->GetQtdPendentes(), 2);
  EXPECT_EQ(wSped.GetOrdemInfCom(), 2);

  // The block covers both construction and SetRegistro, so the test requires an exception from a
  // writer without a manager but does not fix which of the two raises it.
  EXPECT_THROW(
      {
        TImportacaoInfComplementar wSem(nullptr);
        wSem.SetRegistro(false);
      },
      Exception);
}

TEST_F(InfComplementarRegistro, MergeLinkingAndTheRequestFlags) {
  Registra(30, Variant(), "Texto compartilhado", DigestoMD5InfComplementar("Texto compartilhado"), "C9");
  auto* m = TOKA_BASE_TCADINFCOMMGR::CreateMgr(FDono.get(), true, true, true);
  m->SetCodEmpImportacao(1);
  TImportacaoInfComplementar w(m);
  Escreve(w, 1, 103, "Texto novo", false, "N1");
  // A dependent row by code: the provisional code of the file.
  auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbDependenteInfCom", "OKA_EMP_TMOVSAIINFCOM", 0,
                                tpIntegracao, "");
  // "first 0" returns no rows, so the query only gives the dataset its columns and types.
  // RDB$DATABASE is Firebird's system table, which spares the test a real movement table.
  d->CommandText("select first 0 cast(null as varchar(6)) as BDCODINFCOM, cast(null as integer) as BDORDEMINFCOM, "
                 "cast(null as varchar(255)) as BDDESCINFCOM from RDB$DATABASE");
  // Three cases: N1 arrives with this import, C9 is already registered as row 30, and ZZ exists
  // nowhere.
  for (const char* c : {"N1", "C9", "ZZ"}) {
    d->Append();
    d->FieldByName("BDCODINFCOM").SetAsString(c);
    d->Post();
  }
  // The dependent dataset must be handed over before AtualizarDadosServidor, which merges the
  // staged rows and then fills in the final order numbers of the dependents.
  m->AddListaDaoDependentes(d);
  m->SetImportarCadastro(false);
  m->AtualizarDadosServidor(false);
  const int wNova = Inteiro("SELECT BDORDEMINFCOM FROM OKA_BASE_TCADINFCOM WHERE BDCODINFCOM = 'N1'");
  // The merged row takes a number above the existing 30, and dependents must receive this one
  // instead of the number used during the import.
  ASSERT_GT(wNova, 30);
  d->First();
  EXPECT_EQ(d->FieldByName("BDORDEMINFCOM").AsInteger(), wNova);
  EXPECT_EQ(d->FieldByName("BDDESCINFCOM").AsString(), "Texto novo");
  d->Next();
  EXPECT_EQ(d->FieldByName("BDORDEMINFCOM").AsInteger(), 30);
  d->Next();
  // A code without a match leaves the order number null; the link raises no error for it.
  EXPECT_TRUE(d->FieldByName("BDORDEMINFCOM").IsNull());
  auto j = nlohmann::json::parse(m->GetUltimaRequisicao());
  // The flags travel as strings, "0" for false and "-1" for true, while the company is a JSON
  // number. TIPOBUSCA_INFCOMP is "0" for the search by code and "1" for the search by text.
  EXPECT_EQ(j["IMPORTAR_CAD"], "0");
  EXPECT_EQ(j["TIPOBUSCA_INFCOMP"], "0");
  EXPECT_EQ(j["COD_EMP"], 1);

  // By text, importing the registry's rows: the text links to its order number and brings the code.
  auto* t = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbDependenteInfComTexto",
                                "OKA_EMP_TMOVENTINFCOM", 0, tpIntegracao, "");
  // Here BDDESCINFCOMCAD carries the text to search by; the code and the order number start null
  // and are filled by the link.
  t->CommandText("select first 0 cast(null as varchar(255)) as BDDESCINFCOMCAD, cast(null as varchar(6)) as "
                 "BDCODINFCOM, cast(null as integer) as BDORDEMINFCOM from RDB$DATABASE");
  t->Append();
  t->FieldByName("BDDESCINFCOMCAD").SetAsString("Texto compartilhado");
  t->Post();
  TVinculoLancamentoInfCompServidor wTexto(m->GetSessaoImp(), true, tbDescInfCom, 1);
  wTexto.AddDaoAtualizaDados(t);
  wTexto.Vincular();
  // Row 30 has no company but is found for company 1, since shared rows are included in the
  // search.
  EXPECT_EQ(t->FieldByName("BDORDEMINFCOM").AsInteger(), 30);
  EXPECT_EQ(t->FieldByName("BDCODINFCOM").AsString(), "C9");
  auto jt = nlohmann::json::parse(wTexto.GetRequisicao());
  EXPECT_EQ(jt["IMPORTAR_CAD"], "-1");
  EXPECT_EQ(jt["TIPOBUSCA_INFCOMP"], "1");

  TVinculoLancamentoInfCompServidor v(1, true, tbDescInfCom, -1);
  try {
    // The dataset has BDDESCINFCOM but not the description column that the text search asks for,
    // so it is refused as it is added, before Vincular runs.
    v.AddDaoAtualizaDados(d);
    FAIL() << "sem exceção";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Programador: A classe 'TDAOFactory' não possui o campo de descrição da informação complementar. Campo: "
              "bdDESCINFCOMBLOB BLOB");
  }
}

TEST_F(InfComplementarRegistro, CompanyOfTheImportAndConsultationByHash) {
  // A manager created with a null owner belongs to the unique_ptr. Those created under FDono are
  // kept as raw pointers, because giving one object both owners would delete it twice.
  std::unique_ptr<TOKA_BASE_TCADINFCOMMGR> m(TOKA_BASE_TCADINFCOMMGR::CreateMgr(nullptr, false, false, false));
  // -1 means that no company has been set yet.
  EXPECT_EQ(m->GetCodEmpImportacao(), -1);
  m->SetCodEmpImportacao(7);
  EXPECT_EQ(m->GetCodEmpImportacao(), 7);
  // "x" and "y" are not the digests of these texts, so the matches below cannot come from the
  // digest.
  Registra(40, 2, "Observação da dois", "x");
  Registra(41, Variant(), "Observação de todas", "y");
  std::unique_ptr<TDAOFactory> d(TOKA_BASE_TCADINFCOMMGR::CreateMgr(nullptr, false, false, false));
  // Surrounding blanks and case are ignored, accented letters included. The row found stays loaded
  // in d, where the next line reads it.
  EXPECT_TRUE(TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar(d.get(), "  OBSERVAÇÃO DA DOIS ", 2));
  EXPECT_EQ(d->FieldByName("BDORDEMINFCOM").AsInteger(), 40);
  // A row of company 2 is invisible to company 3, whereas the row with a null company is found for
  // it.
  EXPECT_FALSE(TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar(d.get(), "Observação da dois", 3));
  EXPECT_TRUE(TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar(d.get(), "observação de todas", 3));
  // The apostrophes remain part of the text searched for; they do not alter the condition, so no
  // row matches.
  EXPECT_FALSE(TOKA_BASE_TCADINFCOMMGR::GetExisteInformacaoComplementar(d.get(), "x') or ('1'='1", 2));
}

TEST_F(InfComplementarRegistro, AFailingMergeAnswersFalseAndAHandEditLeavesNoStagedRow) {
  auto& c = FBanco.Conexao();
  Registra(60, 1, "Antes", "z");
  std::unique_ptr<TOKA_BASE_TCADINFCOMMGR> h(TOKA_BASE_TCADINFCOMMGR::CreateMgr(nullptr, true, false, false));
  h->GetConsultaInformacoesComplementares(TTextoSQL("bdORDEMINFCOM = 60"));
  ASSERT_EQ(h->RecordCount(), 1);
  h->Edit();
  h->SetDESCINFCOM("Depois");
  h->Post();
  // Post changes the loaded row, and this call carries the edit to the registry through the
  // temporary table. DeletaInformacaoCompTMP must follow, so that no staged row is left behind for
  // a later merge.
  h->InsereInformacaoCompTMP();
  EXPECT_EQ(Texto("SELECT BDDESCINFCOM FROM OKA_BASE_TCADINFCOM WHERE BDORDEMINFCOM = 60"), "Depois");
  h->DeletaInformacaoCompTMP();
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM TMP_OKA_BASE_TCADINFCOM_TEMP"), 0);

  c.ExecSQL("CREATE EXCEPTION EX_TESTE_INFCOM 'texto recusado'");
  // The trigger refuses every insert into the registry, so it is created only after row 60 has
  // been inserted.
  c.ExecSQL("CREATE TRIGGER TBI_TESTE_INFCOM FOR OKA_BASE_TCADINFCOM ACTIVE BEFORE INSERT POSITION 9 AS "
            "BEGIN EXCEPTION EX_TESTE_INFCOM; END");
  auto* m = TOKA_BASE_TCADINFCOMMGR::CreateMgr(FDono.get(), true, true, true);
  TImportacaoInfComplementar w(m);
  Escreve(w, 1, 107, "Recusado", true);
  // The database error does not escape as an exception: the method answers false and
  // GetErroGravacao keeps the text. The count of 1 below is row 60 alone, so nothing of the failed
  // merge remains.
  EXPECT_FALSE(m->GravaTemporarioNaBase());
  EXPECT_NE(m->GetErroGravacao().find("texto recusado"), std::string::npos);
  EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OKA_BASE_TCADINFCOM"), 1);
}

}  // namespace

namespace {

TEST_F(InfComplementarRegistro, ReviewGridRowIsCompletedFromTheListOrTheRegistry) {
  Registra(70, Variant(), "Compartilhado", "a", "S1");
  Registra(71, 4, "Da quatro", "b", "Q1");
  auto* d = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbGradeInfCom", "OKA_EMP_TMOVSAIINFCOM", 0,
                                tpIntegracao, "");
  d->CommandText("select first 0 cast(null as integer) as BDCODEMP, cast(null as integer) as BDORDEMINFCOM, "
                 "cast(null as varchar(6)) as BDCODINFCOM, cast(null as varchar(255)) as BDDESCINFCOM, "
                 "cast(null as integer) as BDALTORDEMINFCOM from RDB$DATABASE");
  d->Append();
  d->FieldByName("BDCODEMP").SetAsInteger(4);
  d->FieldByName("BDORDEMINFCOM").SetAsInteger(71);
  d->FieldByName("BDALTORDEMINFCOM").SetAsInteger(1);
  d->Post();
  // With no list given, the row is completed from the registry by its order number.
  // BDALTORDEMINFCOM goes from 1 back to 0, marking the changed number as handled.
  TOKA_BASE_TCADINFCOMMGR::SetDescricoesInfComp(d, nullptr, false, nullptr);
  EXPECT_EQ(d->FieldByName("BDCODINFCOM").AsString(), "Q1");
  EXPECT_EQ(d->FieldByName("BDDESCINFCOM").AsString(), "Da quatro");
  EXPECT_EQ(d->FieldByName("BDALTORDEMINFCOM").AsInteger(), 0);
  // From the loaded list when it holds the number.
  std::unique_ptr<TOKA_BASE_TCADINFCOMMGR> l(TOKA_BASE_TCADINFCOMMGR::SetDaoInformacaoComplementar(nullptr, 4));
  d->Edit();
  // Row 70 has no company, yet it serves a grid row of company 4.
  d->FieldByName("BDORDEMINFCOM").SetAsInteger(70);
  d->Post();
  TOKA_BASE_TCADINFCOMMGR::SetDescricoesInfComp(d, l.get(), false, nullptr);
  EXPECT_EQ(d->FieldByName("BDDESCINFCOM").AsString(), "Compartilhado");
  // A number not registered: the number as code, no text.
  d->Edit();
  d->FieldByName("BDORDEMINFCOM").SetAsInteger(99);
  d->Post();
  TOKA_BASE_TCADINFCOMMGR::SetDescricoesInfComp(d, l.get(), false, nullptr);
  EXPECT_EQ(d->FieldByName("BDCODINFCOM").AsString(), "99");
  // The description left by number 70 is cleared, so the grid does not show an old text beside the
  // unknown number 99.
  EXPECT_EQ(d->FieldByName("BDDESCINFCOM").AsString(), "");
}

}  // namespace
