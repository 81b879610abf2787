// The keys of an import session of exits, on copies of the template database: an exit imported
// again and staged under its stored key replaces the stored one, and a session of new exits and
// exits that edit stored ones, keyed by the server's block as the importer keys it, stores each
// exit once under its own key, with its own items, Simples Nacional rows and postings; the review
// takes a key of the server for each new exit only. Rows are staged through the exits' managers of
// a bulk import; each scenario runs twice, in two companies holding exits of the same keys, and
// ends with the ledger, owner and orphan checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace chavessessaosaidas_test {

class ChavesSessaoSaidas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    for (int e : {1, 2})
      Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (" + std::to_string(e) + ", 'Empresa " +
           std::to_string(e) + "')");
  }

  struct TSaidaImportada {
    int Chave;        // the provisional key it is staged under
    Variant Edita;    // the stored exit it replaces, when the review found one
    std::string Doc;  // its number
    std::vector<double> Itens;
  };

  // One import session of company prEmp's exits, each with its items, their Simples Nacional rows and
  // one staged posting of the item values; with prChaveia the session is keyed as the importer keys it
  // (the new exits take the block that starts at prPrimeira) before it is confirmed.
  // With prConfirma false the session is left staged (its manager in FEncenada) for Confirma.
  void Importa(int prEmp, const std::vector<TSaidaImportada>& prSaidas, bool prChaveia = false, int prPrimeira = 0,
               bool prConfirma = true) {
    auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    FEncenada = S;
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
    S->AddAggregateDAO(I);
    TDAOFactory* SN = nullptr;
    for (TDAOFactory* a : I->GetAggregates())
      if (a->InheritsFrom("TOKA_EMP_TMOVSAISNMGR")) SN = a;
    ASSERT_NE(SN, nullptr);
    for (const TSaidaImportada& s : prSaidas) {
      S->Append();
      S->SetCODEMP(prEmp);
      S->SetCHAVE(s.Chave);
      S->FieldByName("BDNUMDOCINI").SetAsString(s.Doc);
      S->FieldByName("BDEDITCHAVE").SetAsVariant(s.Edita);
      S->Post();
      double wTotal = 0;
      for (size_t o = 0; o < s.Itens.size(); ++o) {
        I->Append();
        I->FieldByName("BDCODEMP").SetAsInteger(prEmp);
        I->FieldByName("BDCHAVE").SetAsInteger(s.Chave);
        I->FieldByName("BDORDEM").SetAsInteger(static_cast<int>(o + 1));
        I->FieldByName("BDVLRCONTAB").SetAsFloat(s.Itens[o]);
        I->Post();
        SN->Append();
        SN->FieldByName("BDCODEMP").SetAsInteger(prEmp);
        SN->FieldByName("BDCHAVE").SetAsInteger(s.Chave);
        SN->FieldByName("BDORDEM").SetAsInteger(static_cast<int>(o + 1));
        SN->FieldByName("BDCHAVESN").SetAsInteger(1);
        SN->FieldByName("BDVLRBASE").SetAsFloat(s.Itens[o]);
        SN->Post();
        wTotal += s.Itens[o];
      }
      I->CommitRetanning();
      SN->CommitRetanning();
      // The pre-accounting row the session's check builds for the exit.
      Exec("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR) "
           "VALUES (" + std::to_string(S->GetSessaoImp()) + ", " + std::to_string(prEmp) + ", " +
           std::to_string(s.Chave) + ", 11, 22, " + std::to_string(static_cast<int>(wTotal)) + ")");
    }
    if (prConfirma) Confirma(S, prEmp, prChaveia, prPrimeira);
  }

  TLancamentoSaidaMGR* FEncenada = nullptr;

  void Confirma(TLancamentoSaidaMGR* S, int prEmp, bool prChaveia, int prPrimeira) {
    if (prChaveia) {
      S->CommitRetanning();
      Exec("EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_SAIDA(" + std::to_string(S->GetSessaoImp()) + ", " +
           std::to_string(prEmp) + ", " + std::to_string(prPrimeira) + ")");
    }
    ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  }

  // Company prEmp's stored exits: key, number, items (order:value/SN base) and posted total.
  std::string Saidas(int prEmp) {
    const std::string E = std::to_string(prEmp);
    std::string w;
    for (const auto& h : FBanco.Conexao().ConsultaSQL("SELECT BDCHAVE, TRIM(BDNUMDOCINI) FROM OKA_EMP_TMOVSAI WHERE "
                                                      "BDCODEMP = " + E + " ORDER BY BDCHAVE")) {
      const std::string K = h[0].AsString();
      w += (w.empty() ? "" : " | ") + K + " nº" + h[1].AsString() + ":";
      for (const auto& r : FBanco.Conexao().ConsultaSQL(
               "SELECT I.BDORDEM, CAST(I.BDVLRCONTAB AS INTEGER), (SELECT CAST(SUM(S.BDVLRBASE) AS INTEGER) FROM "
               "OKA_EMP_TMOVSAISN S WHERE S.BDCODEMP = I.BDCODEMP AND S.BDCHAVE = I.BDCHAVE AND S.BDORDEM = "
               "I.BDORDEM) FROM OKA_EMP_TMOVSAIITENS I WHERE I.BDCODEMP = " + E + " AND I.BDCHAVE = " + K +
               " ORDER BY I.BDORDEM"))
        w += " " + r[0].AsString() + ":" + r[1].AsString() + "/" + r[2].AsStringDef();
      w += " lanç " + std::to_string(Inteiro(
                          "SELECT CAST(COALESCE(SUM(L.BDVALOR), 0) AS INTEGER) FROM QNAB_EMPRESAS_TLAN L JOIN "
                          "TOL_OKA_EMP_TMOVSAI V ON (V.BDCODEMP = L.BDCODEMP AND V.BDCHAVE = L.BDCHAVE) WHERE "
                          "V.BDCODEMP = " + E + " AND V.BDCHAVESAI = " + K));
    }
    return w;
  }

  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto wOrfaos = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TMOVSAIITENS_TEMP", "TMP_OKA_EMP_TMOVSAISN_TEMP",
                          "TMP_TLANC_CONTABILIZACAO_TEMP"})
      EXPECT_EQ(Inteiro(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  }
};

TEST_F(ChavesSessaoSaidas, SaidaImportadaDeNovoSobASuaChaveSubstituiAGuardada) {
  for (int e : {1, 2}) Importa(e, {{500, Variant(), "10", {100, 50, 25}}});
  const std::string wOutra = Saidas(2);
  ASSERT_EQ(Saidas(1), "500 nº10: 1:100/100 2:50/50 3:25/25 lanç 175");
  Confere();
  // The review found the stored exit and staged its second import under the stored key; twice.
  for (int wVez = 0; wVez < 2; ++wVez) {
    Importa(1, {{500, Variant(500), "10", {80, 20}}});
    EXPECT_EQ(Saidas(1), "500 nº10: 1:80/80 2:20/20 lanç 100") << "vez " << wVez;
    EXPECT_EQ(Saidas(2), wOutra);
    Confere();
  }
}

TEST_F(ChavesSessaoSaidas, SessaoChaveadaDeSaidasNovasEEditadasGuardaCadaUmaUmaVez) {
  for (int e : {1, 2}) Importa(e, {{500, Variant(), "10", {100, 50}}, {501, Variant(), "11", {30}}});
  const std::string wOutra = Saidas(2);
  ASSERT_EQ(Saidas(1), "500 nº10: 1:100/100 2:50/50 lanç 150 | 501 nº11: 1:30/30 lanç 30");
  Confere();
  // One session: exit 500 again staged under a provisional key the block issues to a new exit, exit
  // 501 again under its stored key, a new exit staged under exit 500's stored key, another new one.
  Importa(1,
          {{500, Variant(), "12", {7}},
           {502, Variant(500), "10", {90}},
           {501, Variant(501), "11", {40, 5}},
           {503, Variant(), "13", {3, 2}}},
          true, 502);
  EXPECT_EQ(Saidas(1),
            "500 nº10: 1:90/90 lanç 90 | 501 nº11: 1:40/40 2:5/5 lanç 45 | 502 nº12: 1:7/7 lanç 7 | "
            "503 nº13: 1:3/3 2:2/2 lanç 5");
  EXPECT_EQ(Saidas(2), wOutra);
  Confere();
  // The same file again: the stored exits edited, no new one.
  Importa(1,
          {{900, Variant(500), "10", {90}},
           {501, Variant(501), "11", {40, 5}},
           {502, Variant(502), "12", {7}},
           {503, Variant(503), "13", {3, 2}}},
          true, 504);
  EXPECT_EQ(Saidas(1),
            "500 nº10: 1:90/90 lanç 90 | 501 nº11: 1:40/40 2:5/5 lanç 45 | 502 nº12: 1:7/7 lanç 7 | "
            "503 nº13: 1:3/3 2:2/2 lanç 5");
  EXPECT_EQ(Saidas(2), wOutra);
  Confere();
}

// New exits staged under provisional keys that are stored exits' keys, with an edit staged under its
// stored key between them: the new ones are not one block of consecutive keys, so they do not all
// move by one distance over the range they span; the edit stays under its key (with its items) while
// the new ones take the server's block. Once keyed, every staged exit is under the key it is stored
// under; each is stored once with its own rows, and the exits the session does not edit stay.
TEST_F(ChavesSessaoSaidas, NewExitsAroundAnEditStagedUnderItsStoredKeyMoveAroundItAndLeaveItInPlace) {
  for (int e : {1, 2})
    Importa(e, {{10, Variant(), "10", {100, 50}}, {11, Variant(), "11", {30}}, {12, Variant(), "12", {8}}});
  const std::string wOutra = Saidas(2);
  ASSERT_EQ(Saidas(1), "10 nº10: 1:100/100 2:50/50 lanç 150 | 11 nº11: 1:30/30 lanç 30 | 12 nº12: 1:8/8 lanç 8");
  Importa(1, {{10, Variant(), "20", {7}}, {11, Variant(11), "11", {40, 5}}, {12, Variant(), "21", {3, 2}}}, false, 0,
          false);
  TLancamentoSaidaMGR* S = FEncenada;
  const std::string wSessao = std::to_string(S->GetSessaoImp());
  S->CommitRetanning();
  Exec("EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_SAIDA(" + wSessao + ", 1, 600)");
  auto wEncenadas = [&](const char* prTabela) {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(std::string("SELECT BDCHAVE, COUNT(*) FROM ") + prTabela +
                                                      " WHERE BDSESSAO = " + wSessao + " GROUP BY BDCHAVE ORDER BY 1"))
      w += (w.empty() ? "" : " ") + l[0].AsString() + "x" + l[1].AsString();
    return w;
  };
  EXPECT_EQ(wEncenadas("TMP_OKA_EMP_TMOVSAI_TEMP"), "11x1 600x1 601x1");
  EXPECT_EQ(wEncenadas("TMP_OKA_EMP_TMOVSAIITENS_TEMP"), "11x2 600x1 601x2");
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(Saidas(1),
            "10 nº10: 1:100/100 2:50/50 lanç 150 | 11 nº11: 1:40/40 2:5/5 lanç 45 | 12 nº12: 1:8/8 lanç 8 | "
            "600 nº20: 1:7/7 lanç 7 | 601 nº21: 1:3/3 2:2/2 lanç 5");
  EXPECT_EQ(Saidas(2), wOutra);
  Confere();
}

// A session confirmed without keying: an exit that edits a stored one staged under another key than
// the stored one's, next to an edit under its stored key and a new exit. The confirm's pass over the
// session, which writes its whole map, tells that a document moves to another key: the stored
// exits' former rows leave before the session's are copied. The same file again edits them all.
TEST_F(ChavesSessaoSaidas, SessaoNaoChaveadaComEdicaoSobOutraChaveGuardaCadaUmaUmaVez) {
  for (int e : {1, 2}) Importa(e, {{500, Variant(), "10", {100, 50}}, {501, Variant(), "11", {30}}});
  const std::string wOutra = Saidas(2);
  ASSERT_EQ(Saidas(1), "500 nº10: 1:100/100 2:50/50 lanç 150 | 501 nº11: 1:30/30 lanç 30");
  Confere();
  const std::string wDepois = "500 nº10: 1:90/90 lanç 90 | 501 nº11: 1:40/40 2:5/5 lanç 45 | 902 nº12: 1:7/7 lanç 7";
  const std::vector<std::vector<TSaidaImportada>> wArquivos = {
      {{900, Variant(500), "10", {90}}, {501, Variant(501), "11", {40, 5}}, {902, Variant(), "12", {7}}},
      {{900, Variant(500), "10", {90}}, {901, Variant(501), "11", {40, 5}}, {903, Variant(902), "12", {7}}}};
  for (size_t wVez = 0; wVez < wArquivos.size(); ++wVez) {
    SCOPED_TRACE("vez " + std::to_string(wVez + 1));
    Importa(1, wArquivos[wVez]);
    EXPECT_EQ(Saidas(1), wDepois);
    EXPECT_EQ(Saidas(2), wOutra);
    Confere();
  }
}

// Every staged key of the session is another document's final key: new exits issued the staged keys
// of the ones after them, edited exits staged under each other's stored keys (a chain that closes),
// while company 2 holds a session staged under the same keys, keyed and confirmed only afterwards.
// Each exit's rows follow it and no other; company 2's staged rows keep their keys until its own turn.
TEST_F(ChavesSessaoSaidas, ChavesEncenadasQueSaoAsFinaisDeOutrasNaoSeMisturamEntreDocumentosNemEmpresas) {
  for (int e : {1, 2}) Importa(e, {{600, Variant(), "1", {10}}, {601, Variant(), "2", {20, 2}}});
  const std::string wGuardadas = "600 nº1: 1:10/10 lanç 10 | 601 nº2: 1:20/20 2:2/2 lanç 22";
  ASSERT_EQ(Saidas(1), wGuardadas);
  ASSERT_EQ(Saidas(2), wGuardadas);
  Confere();
  // The first file: two new exits and two edits; the same file again: only edits, every staged key
  // another exit's stored one.
  const std::vector<std::vector<TSaidaImportada>> wArquivos = {
      {{600, Variant(601), "2", {21}}, {601, Variant(), "3", {30, 3}}, {602, Variant(), "4", {40}},
       {603, Variant(600), "1", {11, 1, 1}}},
      {{600, Variant(601), "2", {21}}, {601, Variant(602), "3", {30, 3}}, {602, Variant(603), "4", {40}},
       {603, Variant(600), "1", {11, 1, 1}}}};
  const std::string wDepois = "600 nº1: 1:11/11 2:1/1 3:1/1 lanç 13 | 601 nº2: 1:21/21 lanç 21 | "
                              "602 nº3: 1:30/30 2:3/3 lanç 33 | 603 nº4: 1:40/40 lanç 40";
  for (size_t wVez = 0; wVez < wArquivos.size(); ++wVez) {
    SCOPED_TRACE("vez " + std::to_string(wVez + 1));
    const int wPrimeira = wVez == 0 ? 602 : 604;
    Importa(2, wArquivos[wVez], true, wPrimeira, false);
    TLancamentoSaidaMGR* wOutra = FEncenada;
    wOutra->CommitRetanning();
    const std::string wSessaoOutra = std::to_string(wOutra->GetSessaoImp());
    auto wEncenadasOutra = [&]() {
      std::string w;
      for (const auto& r : FBanco.Conexao().ConsultaSQL(
               "SELECT H.BDCHAVE, TRIM(H.BDNUMDOCINI), (SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIITENS_TEMP I WHERE "
               "I.BDSESSAO = H.BDSESSAO AND I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE), (SELECT COUNT(*) FROM "
               "TMP_TLANC_CONTABILIZACAO_TEMP L WHERE L.BDSESSAO = H.BDSESSAO AND L.BDCODEMP = H.BDCODEMP AND "
               "L.BDCHAVE = H.BDCHAVE) FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDCODEMP = 2 AND H.BDSESSAO = " +
               wSessaoOutra + " ORDER BY H.BDCHAVE"))
        w += r[0].AsString() + ":" + r[1].AsString() + "/" + r[2].AsString() + "/" + r[3].AsString() + " ";
      return w;
    };
    const std::string wAntes = wEncenadasOutra();
    ASSERT_EQ(wAntes, "600:2/1/1 601:3/2/1 602:4/1/1 603:1/3/1 ");
    Importa(1, wArquivos[wVez], true, wPrimeira);
    EXPECT_EQ(Saidas(1), wDepois);
    EXPECT_EQ(wEncenadasOutra(), wAntes) << "company 2's staged session untouched";
    EXPECT_EQ(Saidas(2), wVez == 0 ? wGuardadas : wDepois);
    Confirma(wOutra, 2, true, wPrimeira);
    EXPECT_EQ(Saidas(2), wDepois);
    Confere();
  }
}

// New exits only, staged under provisional keys that overlap the server's block: in company 1 the
// block starts one key above them (each exit takes the next one's staged key), in company 2 two keys
// below (the last ones take the first ones' staged keys). The keys keep their order and move one
// way, so each table moves in one pass, in the order that frees a key before another row takes it
// (the session tables' keys refuse two rows under one key on the way).
TEST_F(ChavesSessaoSaidas, ProvisionalKeysOverlappingTheBlockMoveUpOrDownInOnePass) {
  const std::vector<TSaidaImportada> wArquivo = {
      {700, Variant(), "1", {10, 1}}, {701, Variant(), "2", {20}}, {702, Variant(), "3", {30, 3, 3}}};
  Importa(1, wArquivo, true, 701);
  Importa(2, wArquivo, true, 698);
  EXPECT_EQ(Saidas(1), "701 nº1: 1:10/10 2:1/1 lanç 11 | 702 nº2: 1:20/20 lanç 20 | 703 nº3: 1:30/30 2:3/3 3:3/3 lanç 36");
  EXPECT_EQ(Saidas(2), "698 nº1: 1:10/10 2:1/1 lanç 11 | 699 nº2: 1:20/20 lanç 20 | 700 nº3: 1:30/30 2:3/3 3:3/3 lanç 36");
  Confere();
}

// The same with many more exits than the keys the confirm moves in one statement: the moves go a
// run of keys at a time, and every run must leave its keys before the next one takes them, up
// (company 1, the block one key above) and down (company 2, two keys below).
TEST_F(ChavesSessaoSaidas, ManyProvisionalKeysOverlappingTheBlockMoveARunOfKeysAtATime) {
  constexpr int cSaidas = 150;
  std::vector<TSaidaImportada> wArquivo;
  for (int i = 0; i < cSaidas; ++i)
    wArquivo.push_back({700 + i, Variant(), std::to_string(i + 1), {double(10 + i), double(i % 3 + 1)}});
  Importa(1, wArquivo, true, 701);
  Importa(2, wArquivo, true, 698);
  for (const auto& [wEmp, wPrimeira] : {std::pair{1, 701}, std::pair{2, 698}}) {
    std::string w;
    for (int i = 0; i < cSaidas; ++i)
      w += (i ? " | " : "") + std::to_string(wPrimeira + i) + " nº" + std::to_string(i + 1) + ": 1:" +
           std::to_string(10 + i) + "/" + std::to_string(10 + i) + " 2:" + std::to_string(i % 3 + 1) + "/" +
           std::to_string(i % 3 + 1) + " lanç " + std::to_string(10 + i + i % 3 + 1);
    EXPECT_EQ(Saidas(wEmp), w) << "empresa " << wEmp;
  }
  Confere();
}

// A company with accounting on: the exit saved on the screen, and the same exit imported in bulk and
// confirmed by the importer's review (which checks the session, then keys it): as a new exit, and
// twice again replacing the exit saved on the screen. The same postings, in the same transactions,
// by every path.
// The pre-accounting is built by the review's check of the session, before the review keys it: the
// keying must carry it to the exit's final key.
TEST(ChavesSessaoSaidasContabilidade, SaidaImportadaPelaRevisaoDoImportadorLancaComoAGravadaNaTela) {
  const teste::TDocumentoCenario wSaida = teste::TCenarioLivros::SaidaPadrao();
  std::vector<std::string> wNaTela;
  int wTransacoes = 0;
  auto wConfere = [&](teste::TCenarioLivros& c, TConexaoBanco& prCon) {
    for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
    EXPECT_EQ(c.Lancamentos(), wNaTela);
    EXPECT_EQ(c.Transacoes(), wTransacoes);
    EXPECT_TRUE(teste::LivrosConferem(prCon));
    EXPECT_TRUE(teste::VinculosTemDono(prCon));
    const auto wOrfaos = teste::OrfaosDocumentos(prCon);
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    EXPECT_EQ(prCon.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI").AsInt64Def(), 1);
  };
  auto wRevisao = [](TComponent* prDono) { return new TUtilImportacao_Padrao_YK_Treeview(prDono); };
  {
    teste::TBancoTeste wBanco;
    teste::TCenarioLivros c(wBanco.Conexao());
    c.Grava(wSaida);
    for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
    wNaTela = c.Lancamentos();
    wTransacoes = c.Transacoes();
    ASSERT_FALSE(wNaTela.empty());
    c.SetRevisaoSaidas(wRevisao);
    for (int wVez = 0; wVez < 2; ++wVez) {
      SCOPED_TRACE("saved, then imported again " + std::to_string(wVez + 1));
      c.ImportaEmLote(wSaida, true, true);
      wConfere(c, wBanco.Conexao());
    }
  }
  teste::TBancoTeste wBanco;
  teste::TCenarioLivros c(wBanco.Conexao());
  c.SetRevisaoSaidas(wRevisao);
  SCOPED_TRACE("imported as new");
  c.ImportaEmLote(wSaida, false, true);
  wConfere(c, wBanco.Conexao());
}

// The review keys a session of one company by the count of its new exits: an exit imported again
// (staged to replace the stored one) takes no key of the server, run after run, and a new exit takes
// one, the next the server hands out, and is stored under it; each exit stored once.
TEST(ChavesSessaoSaidasContabilidade, TheReviewTakesAKeyOfTheServerForEachNewExitOnly) {
  teste::TBancoTeste wBanco;
  teste::TCenarioLivros c(wBanco.Conexao());
  const teste::TDocumentoCenario wSaida = teste::TCenarioLivros::SaidaPadrao();
  c.Grava(wSaida);
  for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
  c.SetRevisaoSaidas([](TComponent* prDono) { return new TUtilImportacao_Padrao_YK_Treeview(prDono); });
  // The key the server hands out next (taking it).
  auto wProxima = [] { return TLancamentoSaidaMGR::GetChaveLancamento(teste::TCenarioLivros::cEmpresa, 0, 1); };
  int wUltima = wProxima();
  auto wConfere = [&](const std::string& prChaves) {
    for (const auto& m : c.Mensagens()) ADD_FAILURE() << m;
    EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT LIST(BDCHAVE, ' ') FROM (SELECT BDCHAVE FROM OKA_EMP_TMOVSAI WHERE "
                                        "BDCODEMP = " + std::to_string(teste::TCenarioLivros::cEmpresa) +
                                        " ORDER BY BDCHAVE)").AsString(),
              prChaves);
    EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
    const auto wOrfaos = teste::OrfaosDocumentos(wBanco.Conexao());
    EXPECT_TRUE(wOrfaos.empty()) << teste::DescreveOrfaos(wOrfaos);
    EXPECT_EQ(wBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP").AsInt64Def(), 0);
  };
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("imported again " + std::to_string(wVez));
    c.ImportaEmLote(wSaida, true, true);
    wConfere(std::to_string(wSaida.Chave));
    EXPECT_EQ(wProxima(), ++wUltima);
  }
  teste::TDocumentoCenario wNova = wSaida;
  wNova.Chave = 40;
  wNova.Numero = "40";
  c.ImportaEmLote(wNova, false, true);
  wConfere(std::to_string(wSaida.Chave) + " " + std::to_string(wUltima + 1));
  EXPECT_EQ(wProxima(), wUltima + 2);
}

}  // namespace chavessessaosaidas_test
