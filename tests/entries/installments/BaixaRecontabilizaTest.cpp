// Settlements in the re-accounting of a period: captions and the deletion of the links (and so the
// postings) of the settlements paid in the period, grouped postings whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_recontabiliza_test {

// Company 1: incoming settlements of January (key 10) and February (key 11), an outgoing one of
// January (key 20), and a group 7 joining the incoming 10 and the outgoing 20; company 2 has a
// group numbered 7 too. Each settlement has its link row.
void Prepara_BRT(TConexaoBanco& c) {
  // The statements are separated by commas only; adjacent literals join into one, so a forgotten
  // comma would merge two of them. In the link tables BDCHAVE is the link's own number, such as
  // 501, and BDCHAVELAN the key of the settled entry, such as 10. Link 603 is the group's
  // totalizer: it has no entry and no movement type, so only its group number leads to it.
  for (const char* s : {
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR) VALUES (1, 10, 1, 1, 100, DATE '2024-01-10')",
           "INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR) VALUES (1, 11, 1, 1, 100, DATE '2024-02-10')",
           "INSERT INTO OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
           "BDDATAPGTOPAR) VALUES (1, 20, 1, 1, 100, DATE '2024-01-10')",
           "INSERT INTO TOL_OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
           "VALUES (1, 501, 10, 1, 1)",
           "INSERT INTO TOL_OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
           "VALUES (1, 502, 11, 1, 1)",
           "INSERT INTO TOL_OKA_EMP_TMOVSAIPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
           "VALUES (1, 503, 20, 1, 1)",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (1, 601, 7, 10, 0, 'False')",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (1, 602, 7, 20, 1, 'False')",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (1, 603, 7, NULL, NULL, 'True')",
           "INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
           "BDTOTALIZADOR) VALUES (2, 604, 7, 10, 0, 'False')",
       })
    c.ExecSQL(s);
}

// Counts the rows of every company, so rows of company 2 count too.
int Conta_BRT(TConexaoBanco& c, const std::string& prTabela) {
  return static_cast<int>(c.ValorSQL("SELECT COUNT(*) FROM " + prTabela).AsInt64Def());
}

// Company 1 with plan 7 (chart 3): nature 5102 credits 3100 and 1102 debits 2100, the bank list 50
// (1100) exchanged from January 2026 on for the list 51 (1110); an outgoing entry 80 (currency 3,
// without exchange-variation preparation) and an incoming one 81, one installment each.
void Plano_BRT(TConexaoBanco& c) {
  // The exchange starts on 2026-01-01 and the settlements stored by Baixa_BRT are paid on
  // 2026-01-15, so they fall under it and list 51 replaces list 50. Both lists hold the same
  // account for debit and credit, which lets them serve receivables and payables alike.
  for (const char* s : {
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')",
           "INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202601)",
           "INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202601, 7)",
           "INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODHIST, BDTIPOINTRETPCC) "
           "VALUES (7, 3, 4, 0)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (1, 7, 'NATPLAN(5102)', 'TRUE', 0, 3100)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (2, 7, 'NATPLAN(1102)', 'TRUE', 2100, 0)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (50, 7, 'BANCO', 'TRUE', 1100, 1100)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (51, 7, 'BANCO2', 'TRUE', 1110, 1110)",
           "INSERT INTO TINTCONF_CONTAS_ONLINE_TROCA (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, BDDATAINICIO, "
           "BDCODPLANODESTINO, BDCHAVECONFDESTINO) VALUES (7, 50, DATE '2026-01-01', 7, 51)",
           "INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODMOEDAS) VALUES (1, 80, '80', 3)",
           "INSERT INTO OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR) "
           "VALUES (1, 80, 1, 1, 930)",
           "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI) VALUES (1, 81, '81')",
           "INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR) "
           "VALUES (1, 81, 1, 1, 200)",
       })
    c.ExecSQL(s);
}

// Stores a settlement as it stood before the re-accounting: paid on January 15 with plan 7 and the
// old list 50. Order and settlement number are fixed at 1, so use it once per key and table. Value
// and group are SQL text, and "NULL" means that the settlement belongs to no group.
void Baixa_BRT(TConexaoBanco& c, const char* prTabela, int prChave, int prNat, const char* prValor,
               const char* prAgrup) {
  c.ExecSQL(std::string("INSERT INTO ") + prTabela +
            " (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, BDDATAPGTOPAR, BDCODTIPOBAIXA, BDCODNAT, "
            "BDCODPLANOONLINE, BDCHAVECONFONLINE, BDORDEMAGRUP) VALUES (1, " +
            std::to_string(prChave) + ", 1, 1, " + prValor + ", DATE '2026-01-15', 1, " + std::to_string(prNat) +
            ", 7, 50, " + prAgrup + ")");
}

// Runs what the re-accounting queued; "debit/credit/value/transaction" of the postings in key order.
std::vector<std::string> Lancamentos_BRT(TConexaoBanco& c, TMovParPgtoMGR* prMgr) {
  // The re-accounting leaves its postings queued in the manager's accounting object, and this call
  // writes them. Without it the query below would find nothing new. A manager that has no such
  // object is skipped.
  if (prMgr->GetContabilizacao()) prMgr->GetContabilizacao()->ExecutaInsert_Adicional();
  std::vector<std::string> w;
  // Each part needs its COALESCE because in SQL a null operand makes the whole concatenation null.
  // A posting with only a debit reads 1110/0/930.00/ followed by the transaction, which stands
  // last so that it can be cut off at the final slash.
  for (const auto& r : c.ConsultaSQL("SELECT COALESCE(BDDEBITO, 0) || '/' || COALESCE(BDCREDITO, 0) || '/' || "
                                     "CAST(BDVALOR AS NUMERIC(18,2)) || '/' || COALESCE(BDTRANSACAO, '') FROM "
                                     "QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 ORDER BY BDCHAVE"))
    w.push_back(r[0].AsString());
  return w;
}

}  // namespace baixa_recontabiliza_test

using namespace baixa_recontabiliza_test;

TEST(BaixaRecontabiliza, CaptionsOfTheKinds) {
  TComponent wDono(nullptr);
  // One row per kind of settlement. No connection is set on these managers, so the captions must
  // be available without a database.
  struct {
    TMovParPgtoMGR* Mgr;
    const char* Legenda;
  } const cCasos[] = {
      {TMovParPgtoEntMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de entrada"},
      {TMovParPgtoSaiMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de saída"},
      {TMovParPgtoSerMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de serviço"},
      {TMovParPgtoDemDocMGR::CreateMgr(&wDono, false), "Pagamento do parcelamento de demais documentos"},
  };
  for (const auto& k : cCasos) {
    EXPECT_TRUE(k.Mgr->FoiCriadoProcessoRecontabiliza());
    EXPECT_EQ(k.Mgr->GetDescricaoClasseRecontabiliza(), k.Legenda);
  }
}

TEST(BaixaRecontabiliza, LinksOfThePeriodAndWholeGroupsAreDeleted) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BRT(c);
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  // The call returns the statements without running them, and it also notes which groups the
  // period touches. The final date of January 31 leaves out the settlement of February 10.
  const auto wScript = w->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 4, 1);
  // One statement deletes the links of the kind and a second one the groups. The second is there
  // because a group was found; compare the services case in the next test, which returns one.
  ASSERT_EQ(wScript.size(), 2u);
  EXPECT_TRUE(w->GetContabAgrupada());
  // Group 7 is found through its incoming member, key 10. From there the whole group is taken,
  // including the outgoing member 602 and the totalizer 603.
  EXPECT_EQ(w->GetListaOrdemAgrup(), std::vector<int>{7});
  for (const auto& s : wScript) c.ExecSQL(s);
  // January's incoming link goes, February's and the outgoing kind's stay; group 7 of company 1
  // goes whole, the group 7 of company 2 stays.
  EXPECT_EQ(c.ValorSQL("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TMOVENTPARPGTO").AsString(), "502");
  // The outgoing link 503 belongs to another manager's kind and stays, even though the same
  // settlement loses its place in the group.
  EXPECT_EQ(Conta_BRT(c, "TOL_OKA_EMP_TMOVSAIPARPGTO"), 1);
  // LIST joins the remaining keys with commas, so the plain text 604 proves that 601, 602 and 603
  // are all gone.
  EXPECT_EQ(c.ValorSQL("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC").AsString(), "604");
}

TEST(BaixaRecontabiliza, NoFinalDateAndAKindWithoutSettlements) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Prepara_BRT(c);
  TComponent wDono(nullptr);
  // no final date: every settlement from the initial date on
  auto* e = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  // A default TDateTime stands for no final date. The February settlement is now inside the
  // period, so links 501 and 502 both go.
  for (const auto& s : e->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), TDateTime(), 4, 1)) c.ExecSQL(s);
  EXPECT_EQ(Conta_BRT(c, "TOL_OKA_EMP_TMOVENTPARPGTO"), 0);
  // services: nothing in the period, nothing deleted, no group
  auto* v = TMovParPgtoSerMGR::CreateMgr(&wDono, false);
  const auto wScript = v->GetScriptDeleteIntermediarios(EncodeDate(2024, 1, 1), TDateTime(), 4, 1);
  // Without a group only the statement for the links is returned, and it must still be valid SQL
  // when there is nothing to delete.
  EXPECT_EQ(wScript.size(), 1u);
  EXPECT_FALSE(v->GetContabAgrupada());
  c.ExecSQL(wScript[0]);
  // Running the services statement must not touch the link of the outgoing settlement.
  EXPECT_EQ(Conta_BRT(c, "TOL_OKA_EMP_TMOVSAIPARPGTO"), 1);
}

// An outgoing settlement stored with list 50 is posted again. The accounts must come from list 51,
// and a missing exchange-variation setup must warn without stopping the postings.
TEST(BaixaRecontabiliza, SettlementsArePostedAgainWithTheExchangedAccounts) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Plano_BRT(c);
  // Nature 5102 leads to credit account 3100. The entry behind key 80 has currency 3, which is
  // what brings up the warning checked below.
  Baixa_BRT(c, "OKA_EMP_TMOVSAIPARPGTO", 80, 5102, "930", "NULL");
  TComponent wDono(nullptr);
  TInconsistencias_KVT wLista(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  // The old links are removed before the postings are made again, the order used in each test that
  // re-accounts, so that old and new links do not stand side by side.
  for (const auto& s : w->GetScriptDeleteIntermediarios(EncodeDate(2026, 1, 1), TDateTime(), 7, 1)) c.ExecSQL(s);
  const bool wOk = w->ReContabiliza(EncodeDate(2026, 1, 1), TDateTime(), 7, 1, &wLista);
  // The result is true although the list receives a warning, so the return value alone does not
  // tell that the list is empty. On failure the first message is printed.
  EXPECT_TRUE(wOk)
      << (wLista.Count() ? wLista.Items(0).FMensagem : std::string());
  const auto l = Lancamentos_BRT(c, w);
  ASSERT_EQ(l.size(), 2u);
  // The twelve characters cover both accounts and the value up to its first decimal; the
  // transaction is left out because its text is not known beforehand.
  EXPECT_EQ(l[0].substr(0, 12), "0/3100/930.0");
  // The bank side of a receivable is a debit, and it shows 1110 of list 51 although the settlement
  // was stored with list 50, whose account is 1100.
  EXPECT_EQ(l[1].substr(0, 12), "1110/0/930.0");
  bool wAviso = false;
  // Searches all the messages, so the test does not depend on where in the list the warning
  // stands.
  for (int i = 0; i < wLista.Count(); ++i)
    wAviso |= wLista.Items(i).FMensagem == "Não foi encontrada preparação de variação cambial para a moeda 3";
  EXPECT_TRUE(wAviso);
  // One link for each of the two postings.
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVSAIPARPGTO").AsInt64Def(), 2);
  // the settlement itself moves to the configuration of the exchange
  EXPECT_EQ(c.ValorSQL("SELECT BDCHAVECONFONLINE FROM OKA_EMP_TMOVSAIPARPGTO").AsInt64Def(), 51);
}

// The run starts from the incoming manager, but group 9 also has an outgoing member, so one
// manager must post both kinds and close the group with a single bank posting.
TEST(BaixaRecontabiliza, AGroupOfTwoKindsPostsTheBankSideOnceOnTheLast) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Plano_BRT(c);
  Baixa_BRT(c, "OKA_EMP_TMOVENTPARPGTO", 81, 1102, "200", "9");
  // Same group number as the incoming settlement, in another table: the shared BDORDEMAGRUP of 9
  // is what joins them.
  Baixa_BRT(c, "OKA_EMP_TMOVSAIPARPGTO", 80, 5102, "930", "9");
  // Only the incoming member gets an old group link. It is enough for the deletion script to find
  // group 9; the outgoing member is then reached by the group number.
  c.ExecSQL("INSERT INTO TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMAGRUP, BDCHAVELAN, BDTIPOMOV, "
            "BDTOTALIZADOR) VALUES (1, 900, 9, 81, 0, 'False')");
  TComponent wDono(nullptr);
  TInconsistencias_KVT wLista(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
  // This step cannot be skipped for grouped settlements: it fills the list of groups checked
  // below, and the re-accounting comes after it.
  for (const auto& s : w->GetScriptDeleteIntermediarios(EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 7, 1))
    c.ExecSQL(s);
  ASSERT_EQ(w->GetListaOrdemAgrup(), std::vector<int>{9});
  w->ReContabiliza(EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 7, 1, &wLista);
  const auto l = Lancamentos_BRT(c, w);
  // Three postings and not four: separate settlements would give two each, but here the bank side
  // is shared.
  ASSERT_EQ(l.size(), 3u) << (wLista.Count() ? wLista.Items(0).FMensagem : std::string());
  // the incoming member, the outgoing member, then the bank side once with the total, all in the
  // group's one transaction
  EXPECT_EQ(l[0].substr(0, 12), "2100/0/200.0");
  EXPECT_EQ(l[1].substr(0, 12), "0/3100/930.0");
  // The bank value is the sum of both members, 200 + 930 = 1130, on account 1110 of the exchanged
  // list. One more digit in the value is why thirteen characters are compared here.
  EXPECT_EQ(l[2].substr(0, 13), "1110/0/1130.0");
  const auto wTransacao = [](const std::string& s) { return s.substr(s.rfind('/') + 1); };
  // Checked first because a null transaction is read as empty text, and two empty ones would pass
  // the comparison that follows.
  EXPECT_FALSE(wTransacao(l[0]).empty());
  EXPECT_EQ(wTransacao(l[0]), wTransacao(l[2]));
  // The grouped state is cleared at the end of the run, so the manager does not carry group 9 into
  // its next use.
  EXPECT_FALSE(w->GetContabAgrupada());
}

TEST(BaixaRecontabiliza, RuralProducerDataOfTheSettlementGoesWithTheBankSide) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Plano_BRT(c);
  // A second company is needed so that it can own a rural-producer row with the same entry key,
  // order and settlement number.
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Empresa 2')");
  Baixa_BRT(c, "OKA_EMP_TMOVSAIPARPGTO", 80, 5102, "930", "NULL");
  // The settlement's row, and a row of another company under the same key that is not its own.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIPARPGTO_PR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDCODIMOVRUR, "
            "BDTIPMOV, BDCTACOR, BDCODTER, BDTIPDOC, BDTIPLAN, BDTIPOPE) VALUES (1, 80, 1, 1, 12, 1, 345, 9, 2, 3, 4)");
  // Its values are all sevens, unlike those of company 1, so a lookup that forgets the company
  // would show up at once in the comparison below.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIPARPGTO_PR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDCODIMOVRUR, "
            "BDTIPMOV, BDCTACOR, BDCODTER, BDTIPDOC, BDTIPLAN, BDTIPOPE) VALUES (2, 80, 1, 1, 77, 7, 777, 7, 7, 7, 7)");
  TComponent wDono(nullptr);
  TInconsistencias_KVT wLista(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  for (const auto& s : w->GetScriptDeleteIntermediarios(EncodeDate(2026, 1, 1), TDateTime(), 7, 1)) c.ExecSQL(s);
  w->ReContabiliza(EncodeDate(2026, 1, 1), TDateTime(), 7, 1, &wLista);
  const auto l = Lancamentos_BRT(c, w);
  // The rural-producer data do not add postings: there are still the nature side and the bank
  // side.
  ASSERT_EQ(l.size(), 2u);
  // Only the bank side (debit of a receivable) carries the producer's data, the settlement's own.
  const auto r = c.ConsultaSQL(
      "SELECT L.BDDEBITO, P.BDCODIMOVRUR, P.BDTIPMOV, P.BDCTACOR, P.BDCODTER, P.BDTIPDOC, P.BDTIPLAN, P.BDTIPOPE "
      "FROM QNAB_EMPRESAS_TLANPR P JOIN QNAB_EMPRESAS_TLAN L ON L.BDCODEMP = P.BDCODEMP AND L.BDCHAVE = P.BDCHAVE");
  // Exactly one row: the nature posting has none, and the row of company 2 was not taken along.
  ASSERT_EQ(r.size(), 1u);
  std::vector<int64_t> v;
  for (const auto& x : r[0]) v.push_back(x.AsInt64Def());
  // The first number is the debit account of the posting, 1110, which identifies the bank side.
  // The other seven are the stored values of company 1 in column order, and none of them may be
  // swapped.
  EXPECT_EQ(v, (std::vector<int64_t>{1110, 12, 1, 345, 9, 2, 3, 4}));
  // The manager keeps no rural-producer rows once the run is over.
  EXPECT_EQ(w->GetDaoAgregado("TOKA_EMP_TMOVSAIPARPGTO_PRMGR"), nullptr);
}

TEST(BaixaRecontabiliza, IncomingSettlementsWithAndWithoutRuralProducerRows) {
  // A payable's bank side is its credit; without a row nothing is written beside the postings.
  for (const bool wComPR : {true, false}) {
    // Names the failing round in the output; the database is new in each one.
    SCOPED_TRACE(wComPR);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Plano_BRT(c);
    // Nature 1102 debits 2100, so the bank side of this settlement is the credit.
    Baixa_BRT(c, "OKA_EMP_TMOVENTPARPGTO", 81, 1102, "200", "NULL");
    // Only three of the data columns are filled, so a row that leaves the others null must be
    // carried over as well.
    if (wComPR)
      c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO_PR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDCODIMOVRUR, "
                "BDTIPMOV, BDTIPDOC) VALUES (1, 81, 1, 1, 5, 2, 1)");
    TComponent wDono(nullptr);
    TInconsistencias_KVT wLista(nullptr);
    auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, false);
    for (const auto& s : w->GetScriptDeleteIntermediarios(EncodeDate(2026, 1, 1), TDateTime(), 7, 1)) c.ExecSQL(s);
    w->ReContabiliza(EncodeDate(2026, 1, 1), TDateTime(), 7, 1, &wLista);
    // Two postings in both rounds, as the presence of the row must not change the accounting
    // itself.
    EXPECT_EQ(Lancamentos_BRT(c, w).size(), 2u);
    const auto r = c.ConsultaSQL(
        "SELECT L.BDCREDITO, P.BDCODIMOVRUR, P.BDTIPMOV, P.BDTIPDOC FROM QNAB_EMPRESAS_TLANPR P JOIN "
        "QNAB_EMPRESAS_TLAN L ON L.BDCODEMP = P.BDCODEMP AND L.BDCHAVE = P.BDCHAVE");
    if (!wComPR) {
      EXPECT_TRUE(r.empty());
      // The checks below index the first row, which does not exist in this round.
      continue;
    }
    ASSERT_EQ(r.size(), 1u);
    // The credit account is that of list 51, so the data hang on the bank posting made with the
    // exchanged list and not on the 2100 debit.
    EXPECT_EQ(r[0][0].AsInt64Def(), 1110);
    EXPECT_EQ(r[0][1].AsInt64Def(), 5);
    EXPECT_EQ(r[0][2].AsInt64Def(), 2);
    EXPECT_EQ(r[0][3].AsInt64Def(), 1);
  }
}
