// C176 rows of outgoing product lines: the import check, the session's inconsistency query, the
// writer's numbering and not-given values, and the server's linking of the staged participants.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TMOVSTC176DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace RessarcimentoC176Test_ {

// Google Test builds this fixture anew for each test, so rows staged under one session number in
// one test do not reach another. FDono is declared after FBanco and so is destroyed first: the
// managers it owns go while the database still exists.
class C176Fixture_Ressarc : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  // A line of the writer for a product line, with the values a complete line carries.
  static void Linha(TImportacaoLancamentoC176& w, int prChave, int prOrdemPro) {
    // The reset comes first because one writer object serves several lines. Values that only some
    // lines carry are set between this helper and SetRegistro; set before it, they would be reset.
    w.InicializaVariaveis();
    w.SetCodEmpLay(1);
    w.SetChaveLay(prChave);
    w.SetOrdemLay(1);
    w.SetOrdemProLay(prOrdemPro);
    w.SetModeloLay(55);
    w.SetCodTerLay(7);
  }
};

}  // namespace RessarcimentoC176Test_

using namespace RessarcimentoC176Test_;

// Some cases break several rules at once, and still one message is expected, which pins the order
// of the rules as well as their texts. A new rule placed earlier in the check can change the
// message of a case further down the table.
TEST_F(C176Fixture_Ressarc, TheCheckReportsOnlyTheFirstFailingRule) {
  // Participant 7 is the only one registered; codes 8 and 9 in the table below fail because they
  // have no row here.
  Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (7, 'FORNECEDOR', '12345678000199')");
  struct Caso {
    const char* Nome;
    int CodTer, Modelo, CodTerNFe;
    bool Data;
    const char* Qtd;
    const char* Mensagem;  // empty: no item
  };
  // The first case has participant 0 and model 0 and expects the participant's message, so that
  // rule runs before the model's. Model 1 is accepted too: the case with emitter 9 uses it and
  // gets as far as the emitter's message.
  const Caso wCasos[] = {
      {"participante e modelo 0", 0, 0, 0, true, "1", "Participante não existente na base ou inconsistente!"},
      {"participante não cadastrado", 8, 55, 0, true, "1", "Participante não existente na base ou inconsistente!"},
      {"modelo 0", 7, 0, 0, true, "1", "O modelo é obrigatório!"},
      {"modelo 65", 7, 65, 0, true, "1", "O modelo informado deve ser 1 ou 55!"},
      {"emitente 0 pula a regra", 7, 55, 0, true, "1", ""},
      {"emitente não cadastrado", 7, 1, 9, true, "1", "Participante do emitente não existente na base ou inconsistente!"},
      {"data vazia", 7, 55, 0, false, "1", "Data da última entrada deve ser informada!"},
      {"quantidade, valor e base 0", 7, 55, 0, true, "0", "Quantidade da última entrada deve ser informada!"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    // A new manager per case holds just the one row appended below, so no row of an earlier case
    // is checked again.
    auto* m = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), true, false, true, false);
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(15);
    m->SetORDEM(1);
    m->SetORDEMPRO(2);
    m->SetORDEMC176(1);
    m->SetCODTER(c.CodTer);
    m->SetMODELO(c.Modelo);
    m->SetCODTER_NFE(c.CodTerNFe);
    m->SetNUM_DOC_ULT_E(321);
    // Without this call the date stays as Append left it, which is what the empty date case needs.
    if (c.Data) m->SetDT_ULT_E(EncodeDate(2024, 3, 5));
    // One text feeds quantity, unit value and unit base. With "0" all three are zero, yet only the
    // quantity is reported.
    const Currency q = Currency::Parse(c.Qtd);
    m->SetQUANT_ULT_E(q);
    m->SetVL_UNIT_ULT_E(q);
    m->SetVL_UNIT_BC_ST(q);
    m->Post();
    TInconsistencias_KVT wLista(nullptr);
    m->GetInconsistenciaRegistroDAO(&wLista);
    if (std::string(c.Mensagem).empty()) {
      EXPECT_EQ(wLista.Count(), 0);
      continue;
    }
    // Items(0) is read next, so a wrong count has to end the test here; the cases after it are
    // then not run.
    ASSERT_EQ(wLista.Count(), 1);
    // The prefix repeats the key set above: entry 15, order 1, product order 2 and C176 order 1.
    // The values 15 and 2 differ from the others, so swapping them with another part of the key
    // would show.
    EXPECT_EQ(wLista.Items(0).FMensagem,
              std::string("Lançamento C176 - Chave '15' - Ordem '1' - Ordem do produto '2' - Ordem C176 '1': ") +
                  c.Mensagem);
  }
}

TEST_F(C176Fixture_Ressarc, BindingReviewAndTheSessionQuery) {
  auto* m = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), true, true, false, false);
  EXPECT_EQ(m->GetTypePost(), tpMemory);
  EXPECT_EQ(m->GetOrderField(), "BDORDEMC176");
  EXPECT_EQ(m->GetCamposParticipante().size(), 2u);
  auto* i = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), false, false, true, false);
  EXPECT_EQ(i->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_NE(i->FindField("BDCGCTER_NFE"), nullptr);
  // The last argument is true only for this manager in the test, and it is the one bound to the
  // session table.
  auto* s = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), true, false, true, true);
  EXPECT_EQ(s->GetTableName(), "TMP_OKA_EMP_TMOVSTC176_TEMP");
  EXPECT_EQ(s->GetPacketRecords(), 2000);
  // The session goes into the text of the query, so it must be set before GetSQLInconsistencias is
  // called.
  s->SetSessaoImp(44);
  const std::string wSQL = s->GetSQLInconsistencias();
  EXPECT_NE(wSQL.find("I.BDSESSAO = 44 AND I.BDTIPOINCON = 16"), std::string::npos);
  // Finding a fragment in the text does not show that the query is valid; running it makes the
  // database check its tables and columns.
  auto* q = TSQLMGR::CreateMgr(FDono.get());
  EXPECT_NO_THROW(q->CommandText(wSQL));  // the query runs on the schema

  // The scripted responder takes the place of the dialogs and records them, so it has to be
  // installed before the first ClickC176.
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wLinha = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), true, false, true, false);  // master, no rows
  // Here the master has no aggregate at all; the second click finds one without rows. Each click
  // adds one dialog, hence the two expected below.
  TOKA_EMP_TMOVSTC176MGR::ClickC176(nullptr, wLinha);
  wLinha->AddAggregateDAO(s);
  TOKA_EMP_TMOVSTC176MGR::ClickC176(nullptr, wLinha);  // no rows: no reload either
  EXPECT_EQ(s->GetTableName(), "TMP_OKA_EMP_TMOVSTC176_TEMP");
  ASSERT_EQ(wRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(wRoteiro.Dialogos()[1].FMensagem, "Não há dados a serem importados!");
}

TEST_F(C176Fixture_Ressarc, TheWriterNumbersWithinEachProductLineAndWritesGivenValues) {
  // The writer is given the reason's code, 3, but the staged row holds the order of its record,
  // 12.
  Exec("INSERT INTO OKA_BASE_TTABMOTRES (BDORDEMMOTRES, BDCODEXPMOT) VALUES (12, 3)");
  auto* m = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), true, false, true, true);
  m->SetSessaoImp(61);
  TImportacaoLancamentoC176 w;
  w.SetDAOC176(m);
  // Three lines of product 1, one of product 2, then product 2 of another entry.
  const int wLinhas[][2] = {{15, 1}, {15, 1}, {15, 1}, {15, 2}, {16, 2}};
  for (const auto& l : wLinhas) {
    // The C176 order restarts when either the entry or the product line changes. The five lines
    // get 1, 2, 3 for 15/1, then 1 for 15/2 and 1 for 16/2, although the last two share product
    // order 2.
    Linha(w, l[0], l[1]);
    w.SetRegistro();
  }
  // A line with quantity 0, retention code 0, item 4, a known reason and no state registration.
  Linha(w, 16, 2);
  // A zero that was given must be stored as 0, not null; the date, which this line never sets,
  // must stay null.
  w.SetQuant_Ult_ELay(Currency(0));
  // The code is stored one lower than given: 0 becomes -1 here, and 2 becomes 1 in the line after.
  w.SetCOD_RESP_RETLay(0);
  w.SetITEM_NFE_RETLay(Currency(4));
  w.SetCodMotresLay(3);
  w.SetNomeTerLay("FORNECEDOR");
  w.SetRegistro();
  // Retention code 2 and an unknown reason.
  Linha(w, 16, 3);
  w.SetCOD_RESP_RETLay(2);
  // No reason has code 99, so the row is still written, with a null reason order.
  w.SetCodMotresLay(99);
  w.SetIETerLay("123456");
  w.SetRegistro();
  // The checks below read the session table with SQL and not through the manager, so the rows must
  // be written out first.
  m->CommitRetanning();

  auto wOrdens = FBanco.Conexao().ConsultaSQL(
      "SELECT BDCHAVE, BDORDEMPRO, BDORDEMC176 FROM TMP_OKA_EMP_TMOVSTC176_TEMP WHERE BDSESSAO = 61 "
      "ORDER BY BDCHAVE, BDORDEMPRO, BDORDEMC176");
  std::vector<int> wC176;
  for (auto& l : wOrdens) wC176.push_back(static_cast<int>(l[2].AsInt64Def()));
  // In key order: 15/1 gives 1, 2, 3; 15/2 gives 1; 16/2 gives 1 from the loop and 2 from the line
  // with quantity 0; 16/3 gives 1.
  EXPECT_EQ(wC176, (std::vector<int>{1, 2, 3, 1, 1, 2, 1}));
  const std::string wLinha = " FROM TMP_OKA_EMP_TMOVSTC176_TEMP WHERE BDSESSAO = 61 AND BDCHAVE = 16 AND BDORDEMPRO = 2 "
                             "AND BDORDEMC176 = 2";
  EXPECT_FALSE(Valor("SELECT BDQUANT_ULT_E" + wLinha).IsNull());
  EXPECT_EQ(Valor("SELECT BDQUANT_ULT_E" + wLinha).AsCurrency(), Currency(0));
  EXPECT_EQ(Valor("SELECT BDCOD_RESP_RET" + wLinha).AsInt64Def(), -1);
  EXPECT_EQ(Valor("SELECT BDITEM_NFE_RET" + wLinha).AsCurrency(), Currency::Parse("4.0000"));
  EXPECT_EQ(Valor("SELECT BDORDEMMOTRES" + wLinha).AsInt64Def(), 12);
  EXPECT_EQ(Valor("SELECT BDIETER" + wLinha).AsStringDef(), "ISENTO");
  EXPECT_EQ(Valor("SELECT BDNOMETER" + wLinha).AsStringDef(), "FORNECEDOR");
  // These two marks are what VincularParticipanteRetencao looks for: a row staged with mark 0 is
  // left unlinked in the next test.
  EXPECT_EQ(Valor("SELECT BDALTCODTER" + wLinha).AsInt64Def(), 1);
  EXPECT_EQ(Valor("SELECT BDALTCODTER_NFE" + wLinha).AsInt64Def(), 1);
  // Values not given are not written.
  EXPECT_TRUE(Valor("SELECT BDDT_ULT_E" + wLinha).IsNull());
  EXPECT_TRUE(Valor("SELECT BDSER_ULT_E" + wLinha).IsNull());
  const std::string wOutra = " FROM TMP_OKA_EMP_TMOVSTC176_TEMP WHERE BDSESSAO = 61 AND BDORDEMPRO = 3";
  EXPECT_EQ(Valor("SELECT BDCOD_RESP_RET" + wOutra).AsInt64Def(), 1);
  EXPECT_TRUE(Valor("SELECT BDORDEMMOTRES" + wOutra).IsNull());
  EXPECT_EQ(Valor("SELECT BDIETER" + wOutra).AsStringDef(), "123456");
}

TEST_F(C176Fixture_Ressarc, TheServerLinksTheMarkedRowsToTheParticipantsStagedInTheSession) {
  // Name and CNPJ are written differently from the staged C176 rows, in mixed case and with
  // punctuation, so the link has to compare them without regard to either.
  Exec("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES "
       "(62, 501, 'Fornecedor Um', '12.345.678/0001-99', '')");
  // The C176 rows give no state registration for the emitter, and this participant has one; it is
  // linked all the same, by name and CNPJ.
  Exec("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES "
       "(62, 502, 'Emitente', '98765432000111', '55')");
  // A matching participant of session 63: if the link ignored the session, 503 could be taken in
  // place of 501.
  Exec("INSERT INTO TMP_TTERCEIRO_TEMP (BDSESSAO, BDCODTER, BDNOMETER, BDCGCTER, BDIETER) VALUES "
       "(63, 503, 'FORNECEDOR UM', '12345678000199', 'ISENTO')");
  // The participant's code is staged as 0 and the emitter's is left out, which AsInt64Def also
  // reads as 0. A 0 after the call therefore means not linked. The one mark is used for both
  // participants.
  auto wStage = [&](int prOrdem, int prMarca, const std::string& prNome, const std::string& prIE) {
    Exec("INSERT INTO TMP_OKA_EMP_TMOVSTC176_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMC176, "
         "BDCODTER, BDNOMETER, BDCNPJ, BDIETER, BDALTCODTER, BDNOMETER_NFE, BDCNPJ_NFE, BDALTCODTER_NFE) VALUES "
         "(62, 1, 15, 1, 1, " + std::to_string(prOrdem) + ", 0, '" + prNome + "', '12345678000199', '" + prIE + "', " +
         std::to_string(prMarca) + ", 'EMITENTE', '98.765.432/0001-11', " + std::to_string(prMarca) + ")");
  };
  wStage(1, 1, "FORNECEDOR UM", "ISENTO");
  wStage(2, 0, "FORNECEDOR UM", "ISENTO");   // not marked
  wStage(3, 1, "OUTRO NOME", "ISENTO");      // name differs
  wStage(4, 1, "FORNECEDOR UM", "999");      // state registration differs
  auto* m = TOKA_EMP_TMOVSTC176MGR::CreateMgr(FDono.get(), true, false, true, true);
  m->SetSessaoImp(62);
  m->VincularParticipanteRetencao();
  auto wCod = [&](int o, const char* c) {
    return Valor(std::string("SELECT ") + c + " FROM TMP_OKA_EMP_TMOVSTC176_TEMP WHERE BDSESSAO = 62 AND BDORDEMC176 = " +
                 std::to_string(o)).AsInt64Def();
  };
  EXPECT_EQ(wCod(1, "BDCODTER"), 501);
  EXPECT_EQ(wCod(1, "BDCODTER_NFE"), 502);
  EXPECT_EQ(wCod(2, "BDCODTER"), 0);
  EXPECT_EQ(wCod(2, "BDCODTER_NFE"), 0);
  EXPECT_EQ(wCod(3, "BDCODTER"), 0);
  // The two links are independent: the differing name keeps the participant at 0 while the emitter
  // of the same row is linked.
  EXPECT_EQ(wCod(3, "BDCODTER_NFE"), 502);
  EXPECT_EQ(wCod(4, "BDCODTER"), 0);
}

TEST_F(C176Fixture_Ressarc, TheExitsCommitCopiesTheStagedReimbursementRowsOfConsistentExits) {
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (80, 1, 5)");
  // Exit 6 carries the inconsistency mark, the only difference between the two staged exits
  // besides the key.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (80, 1, 6, 1)");
  const struct {
    const char* Fisica;
    const char* Sessao;
    const char* Colunas;
    const char* Valores;
  } wTabelas[] = {
      {"OKA_EMP_TMOVSTC176", "TMP_OKA_EMP_TMOVSTC176_TEMP", "BDORDEM, BDORDEMPRO, BDORDEMC176, BDCNPJ, BDALTCODTER",
       "1, 1, 1, '1', 1"},
      {"OKA_EMP_TMOVC185_1250", "TMP_OKA_EMP_TMOVC185_1250_TEMP", "BDORDEM, BDORDEMPRO, BDQTDCONVERTIDA", "1, 1, 2.5"},
      {"OKA_EMP_TMOVC186_1250", "TMP_OKA_EMP_TMOVC186_1250_TEMP", "BDORDEM, BDORDEMPRO, BDNUMDOC", "1, 1, 9"},
      {"OKA_EMP_TMOVC380_1250", "TMP_OKA_EMP_TMOVC380_1250_TEMP", "BDORDEM, BDORDEMPRO", "1, 1"},
  };
  // Both exits get the same values in the four tables, so what is stored or not depends on the
  // exit's mark and not on the row.
  for (const auto& t : wTabelas)
    for (int c : {5, 6})
      Exec(std::string("insert into ") + t.Sessao + " (BDSESSAO, BDCODEMP, BDCHAVE, " + t.Colunas + ") values (80, 1, " +
           std::to_string(c) + ", " + t.Valores + ")");
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(80, 0, 0)");
  for (const auto& t : wTabelas) {
    SCOPED_TRACE(t.Fisica);
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t.Fisica + " where BDCODEMP = 1 and BDCHAVE = 5").AsInt64Def(),
              1);
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t.Fisica + " where BDCHAVE = 6").AsInt64Def(), 0);
    // The count is by session, without the exit, so it covers the rows of exit 6 as well as those
    // of exit 5.
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t.Sessao + " where BDSESSAO = 80").AsInt64Def(), 0);
  }
  // No filter is needed, as only exit 5's row was copied; 2.5 shows that the copy keeps the
  // fraction.
  EXPECT_DOUBLE_EQ(Valor("select BDQTDCONVERTIDA from OKA_EMP_TMOVC185_1250").AsFloat(), 2.5);
}
