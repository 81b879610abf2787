// Card operations (1600, 1601) staged as the SPED import stages them: the writer's local keys per
// company, the review's checks against the stored rows (one duplicate item, a missing operator,
// participant 0 against null), and the confirmation through the review run, twice and for another
// company, on a copy of the template database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uImportacaoOperacaoCartao.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace OperacoesCartaoTest_ {

class OperacoesCartao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);  // a "Faltou setar o DAO" warning fails the test
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    for (int t : {45, 46, 47, 48})
      SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (" + std::to_string(t) +
          ", 'Operadora', '12.345.678/0001-90', 3550308)");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  struct TLinha1600 {
    int Emp;
    int Ter;
    int Ref;
    const char* Debito;
  };

  // One import run of 1600 lines: the staged manager, written through the record writer.
  TOKA_EMP_TMOVOPECARTAOMGR* Importa1600(TComponent* prSessao, const std::vector<TLinha1600>& prLinhas,
                                         std::vector<int>* prChaves = nullptr) {
    auto* m = TOKA_EMP_TMOVOPECARTAOMGR::CreateMgr(prSessao, true, true);
    auto* w = new TImportacaoOperacaoCartao(prSessao);
    w->SetDaoLancOpeCartao(m);
    for (const auto& l : prLinhas) {
      w->InicializaVariaveis();
      w->SetCodEmpLay(l.Emp);
      w->SetCodTerLay(l.Ter);
      w->SetAltCodTerLay(0);
      w->SetRefLay(l.Ref);
      w->SetVlrCreditoLay(Currency::Parse("10.25"));
      w->SetVlrDebitoLay(Currency::Parse(l.Debito));
      w->SetRegistro();
      if (prChaves) prChaves->push_back(w->GetChaveLancamento());
    }
    return m;
  }

  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }

  // The review's items for every staged row.
  static std::vector<const TItemInconsistencia*> Revisa(TDAOFactory* prDao, TInconsistencias_KVT& prLista) {
    for (prDao->First(); !prDao->Eof(); prDao->Next()) prDao->GetInconsistenciaRegistroDAO(&prLista);
    std::vector<const TItemInconsistencia*> r;
    for (const auto& i : prLista.Itens()) r.push_back(&i);
    return r;
  }

  std::vector<std::string> Armazenadas1600() {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL("select BDCODEMP, coalesce(BDCODTER, 0), BDREFERENCIA, cast(BDVLRDEBITO * 100 as "
                                           "integer), cast(BDVLRCREDITO * 100 as integer) from OKA_EMP_TMOVOPECARTAO order by BDCODEMP, BDCHAVE"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" +
                  l[3].AsString() + "|" + l[4].AsString());
    return r;
  }
};

TEST_F(OperacoesCartao, LocalKeysCountPerCompanyAndTheReviewStoresEveryRunOnce) {
  std::vector<int> wChaves;
  auto* s0 = new TComponent(FDono.get());
  Importa1600(s0, {{1, 45, 202403, "1"}, {2, 46, 202403, "1"}, {1, 47, 202403, "1"}, {2, 48, 202403, "1"}}, &wChaves);
  // A, B, A, B: each company counts on its own and no key repeats within a company.
  EXPECT_EQ(wChaves, (std::vector<int>{1, 1, 2, 2}));

  // One run per company, as the import confirms them; company 1 twice.
  auto* s1 = new TComponent(FDono.get());
  auto* m = Importa1600(s1, {{1, 45, 202403, "1.5"}, {1, 47, 202403, "3.5"}});
  ASSERT_TRUE(Confirma(s1, {m}));
  EXPECT_EQ(m->RecordCount(), 0) << "the committed rows leave the node";
  auto* s2 = new TComponent(FDono.get());
  ASSERT_TRUE(Confirma(s2, {Importa1600(s2, {{2, 46, 202403, "2.5"}})}));
  auto* s3 = new TComponent(FDono.get());
  ASSERT_TRUE(Confirma(s3, {Importa1600(s3, {{1, 45, 202404, "4.5"}, {1, 0, 202404, "5.5"}})}));
  // Amounts in cents.
  EXPECT_EQ(Armazenadas1600(), (std::vector<std::string>{"1|45|202403|150|1025", "1|47|202403|350|1025",
                                                         "1|45|202404|450|1025", "1|0|202404|550|1025",
                                                         "2|46|202403|250|1025"}));
  ConfereLivros();
}

TEST_F(OperacoesCartao, AStoredOperationIsReportedOnceAndParticipantZeroMatchesNull) {
  auto* s1 = new TComponent(FDono.get());
  ASSERT_TRUE(Confirma(s1, {Importa1600(s1, {{1, 45, 202403, "1"}, {1, 0, 202403, "2"}})}));
  // Stored: operator 45 and a row without operator, both of company 1 at 202403.
  auto* s2 = new TComponent(FDono.get());
  auto* m = Importa1600(s2, {{1, 45, 202403, "1"},    // duplicate of the stored row
                             {1, 0, 202403, "2"},     // duplicate of the row with a null operator
                             {2, 45, 202403, "1"},    // another company
                             {1, 45, 202404, "1"},    // another month
                             {1, 999, 202403, "1"}}); // an operator nobody holds (key 4 of company 1)
  m->SetDAONotasExistentes(1);
  TInconsistencias_KVT wLista(s2);
  const auto wItens = Revisa(m, wLista);
  ASSERT_EQ(wItens.size(), 3u);
  EXPECT_EQ(wItens[0]->FMensagem, "Lançamento de operação com cartão - chave '1': já existente na base!");
  EXPECT_EQ(wItens[0]->FCategoria, ciRegistroDuplicado);
  EXPECT_EQ(wItens[1]->FMensagem, "Lançamento de operação com cartão - chave '2': já existente na base!");
  EXPECT_EQ(wItens[2]->FMensagem, "Lançamento de operação com cartão - chave '4': operadora não existente na base!");
  EXPECT_EQ(wItens[2]->FCategoria, ciNenhum);
  // The stored rows of one reference range only: the month 202404 is not loaded.
  m->SetDAONotasExistentes(1, 202404, 202412);
  EXPECT_TRUE(m->GetDAONotasExistentes()->IsEmpty());
}

TEST_F(OperacoesCartao, A1601RowIsDuplicatedOnlyWhenOneStoredRowMatchesEveryColumn) {
  // Stored: (institution 45, intermediary 46) and (45, 47) and (48, none), company 1 at 202403.
  auto* s1 = new TComponent(FDono.get());
  auto* c = TOKA_EMP_TMOVOPECARTAO1601MGR::CreateMgr(s1, true, true);
  struct {
    int Emp, IP, IT, Ref;
  } const cArmazenadas[] = {{1, 45, 46, 202403}, {1, 47, 48, 202403}, {1, 48, 0, 202403}};
  int n = 0;
  auto wAdiciona = [&](TOKA_EMP_TMOVOPECARTAO1601MGR* d, int e, int ip, int it, int ref) {
    d->Append();
    d->SetCODEMP(e);
    d->SetCHAVE(++n);
    if (ip > 0) d->SetCODPARIP(ip);
    if (it > 0) d->SetCODPARIT(it);
    d->SetREFERENCIA(ref);
    d->SetVLRTOTAL(Currency::Parse("100.10"));
    d->Post();
  };
  for (const auto& a : cArmazenadas) wAdiciona(c, a.Emp, a.IP, a.IT, a.Ref);
  ASSERT_TRUE(Confirma(s1, {c}));
  ASSERT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVOPECARTAO1601").AsInt64Def(), 3);

  auto* s2 = new TComponent(FDono.get());
  auto* d = TOKA_EMP_TMOVOPECARTAO1601MGR::CreateMgr(s2, true, true);
  n = 0;
  wAdiciona(d, 1, 45, 48, 202403);  // institution of one stored row, intermediary of another
  wAdiciona(d, 1, 45, 46, 202403);  // the first stored row
  wAdiciona(d, 1, 48, 0, 202403);   // intermediary 0 against null
  wAdiciona(d, 2, 45, 46, 202403);  // another company
  wAdiciona(d, 1, 999, 0, 202403);  // an institution nobody holds; intermediary 0 is not checked
  d->SetDAONotasExistentes(1);
  TInconsistencias_KVT wLista(s2);
  const auto wItens = Revisa(d, wLista);
  ASSERT_EQ(wItens.size(), 3u);
  EXPECT_EQ(wItens[0]->FMensagem, "Lançamento de operação com cartão - chave '2': já existente na base!");
  EXPECT_EQ(wItens[0]->FCategoria, ciRegistroDuplicado);
  EXPECT_EQ(wItens[1]->FMensagem, "Lançamento de operação com cartão - chave '3': já existente na base!");
  EXPECT_EQ(wItens[2]->FMensagem, "Participante não existente na base ou inconsistente - chave 999!");
  // The rows that are no duplicates are confirmed beside the stored ones under new keys.
  ASSERT_TRUE(Confirma(s2, {d}));
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVOPECARTAO1601").AsInt64Def(), 8);
  EXPECT_EQ(Con().ValorSQL("select count(*) from OKA_EMP_TMOVOPECARTAO1601 where BDVLRTOTAL = 100.10").AsInt64Def(), 8);
  ConfereLivros();
}

TEST_F(OperacoesCartao, AStagedOperatorWithoutTheImportsParticipantsWarnsAndWritesNothing) {
  auto* s = new TComponent(FDono.get());
  auto* m = TOKA_EMP_TMOVOPECARTAOMGR::CreateMgr(s, true, true);
  TImportacaoOperacaoCartao w(s);
  w.SetDaoLancOpeCartao(m);
  w.InicializaVariaveis();
  w.SetCodEmpLay(1);
  w.SetCodTerLay(501);
  w.SetAltCodTerLay(1);
  FRoteiro.SetOkAutomatico(true);
  w.SetRegistro();
  ASSERT_EQ(FRoteiro.Dialogos().size(), 1u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Faltou setar o DAO de Terceiros");
  EXPECT_EQ(m->RecordCount(), 0);
}

}  // namespace OperacoesCartaoTest_
}  // namespace escrita
