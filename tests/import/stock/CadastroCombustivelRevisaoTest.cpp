// A fuel station's registry staged as the SPED import stages it (tanks, pumps with their seals,
// nozzles on new or stored tanks and pumps) and confirmed by the review run on the full managers:
// server codes for new rows, nozzles and seals re-pointed to them, nozzle numbers per tank and pump
// from the stored ones; a second run of the stored rows answered by the company's plan of
// inconsistency actions stores nothing twice; another company keeps its own codes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace CadastroCombustivelRevisaoTest_ {

class CadastroCombustivelRevisao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);  // any dialog fails the test: the plan answers
    // Plan 7 keeps stored tanks, pumps and nozzles as they are.
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUTANQUE, BDATUBOMBA, BDATUBICO) "
        "VALUES (7, 'Não atualiza', 'FALSE', 'FALSE', 'FALSE')");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODPLANOINCONS) VALUES (" + std::to_string(e) + ", 'Posto', 7)");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  struct TSessao {
    TComponent* Dono;
    TObjListaDAOConsulta* Lista;
    TOKA_EMP_TCADTANQUEMGR* Tanques;
    TOKA_EMP_TCADBOMBAMGR* Bombas;
    TOKA_EMP_TCADBICOMGR* Bicos;
  };

  // The managers of one import, as the SPED importer makes them: import mode, the shared
  // consultation list, the company's stored registry loaded.
  TSessao NovaSessao(int prEmp) {
    TSessao s;
    s.Dono = new TComponent(FDono.get());
    s.Lista = new TObjListaDAOConsulta(s.Dono);
    s.Tanques = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s.Dono, true, 1);
    s.Bombas = TOKA_EMP_TCADBOMBAMGR::CreateMgr(s.Dono, true, 1);
    s.Bicos = TOKA_EMP_TCADBICOMGR::CreateMgr(s.Dono, true, 1);
    for (TDAOFactory* d : std::vector<TDAOFactory*>{s.Tanques, s.Bombas, s.Bicos}) d->SetObjListaDaoConsulta(s.Lista);
    s.Tanques->SetDAOExistentes(prEmp);
    s.Bombas->SetDAOExistentes(prEmp);
    s.Bicos->SetDAOExistentes(prEmp);
    return s;
  }

  static void Tanque(TSessao& s, int prEmp, int prCodigo, int prNumero, int prEdit = 0) {
    s.Tanques->Append();
    s.Tanques->SetCODEMP(prEmp);
    s.Tanques->SetCODTANQUE(prCodigo);
    s.Tanques->SetNUMERO(prNumero);
    s.Tanques->SetAPELIDO(std::to_string(prNumero));
    s.Tanques->SetCODPROD(700);
    s.Tanques->FN("BDALTCODPROD").SetAsInteger(0);
    if (prEdit > 0) s.Tanques->FN("BDEDITCHAVE").SetAsInteger(prEdit);
    s.Tanques->Post();
  }

  static void Bomba(TSessao& s, int prEmp, int prCodigo, const std::string& prSerie, std::vector<std::string> prLacres,
                    int prEdit = 0) {
    s.Bombas->Append();
    s.Bombas->SetCODEMP(prEmp);
    s.Bombas->SetCODBOMBA(prCodigo);
    s.Bombas->SetSERIE(prSerie);
    s.Bombas->SetFABRICANTE("Fabricante");
    s.Bombas->SetMODELO("M1");
    s.Bombas->SetMEDIDOR(1);
    if (prEdit > 0 && s.Bombas->FindField("BDEDITCHAVE")) s.Bombas->FN("BDEDITCHAVE").SetAsInteger(prEdit);
    s.Bombas->Post();
    TOKA_EMP_TCADLACREMGR* l = s.Bombas->GetOKA_EMP_TCADLACREDBMGR();
    int k = 0;
    for (const std::string& n : prLacres) {
      l->Append();
      l->SetCODEMP(prEmp);
      l->SetCODBOMBA(prCodigo);
      l->SetCODLACRE(++k);
      l->SetNUMERO(n);
      l->SetDTLACRACAO(EncodeDate(2024, 1, 10));
      l->FN("BDALTCODBOMBA").SetAsInteger(prEdit > 0 ? 0 : 1);
      l->Post();
    }
  }

  static void Bico(TSessao& s, int prEmp, int prTanque, int prBomba, int prCodigo, int prNumero, bool prNovos,
                   int prEdit = 0) {
    s.Bicos->Append();
    s.Bicos->SetCODEMP(prEmp);
    s.Bicos->SetCODTANQUE(prTanque);
    s.Bicos->SetCODBOMBA(prBomba);
    s.Bicos->SetCODBICO(prCodigo);
    s.Bicos->SetNUMERO(prNumero);
    s.Bicos->SetAPELIDO(std::to_string(prNumero));
    s.Bicos->FN("BDALTCODTANQUE").SetAsInteger(prNovos ? 1 : 0);
    s.Bicos->FN("BDALTCODBOMBA").SetAsInteger(prNovos ? 1 : 0);
    if (prEdit > 0) s.Bicos->FN("BDEDITCHAVE").SetAsInteger(prEdit);
    s.Bicos->Post();
  }

  bool Confirma(TSessao& s, int prEmp, TInconsistencias_KVT** prLista = nullptr) {
    auto* e = new TEdit_Codigo_Search_KVT(s.Dono);
    e->SetValor(prEmp);
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(s.Dono);
    u->SetEditCodEmp(e);
    u->SetListaDAO({s.Tanques, s.Bombas, s.Bicos});
    u->SetSemTela(true);
    const bool w = u->ExecutaImportacao();
    if (prLista) *prLista = u->GetInconsistencias();
    return w;
  }

  // The first file of a station: two new tanks, two new pumps with two seals each, three nozzles.
  void PrimeiroArquivo(TSessao& s, int prEmp) {
    Tanque(s, prEmp, 1, 1);
    Tanque(s, prEmp, 2, 2);
    Bomba(s, prEmp, 1, "S1", {"L11", "L12"});
    Bomba(s, prEmp, 2, "S2", {"L21", "L22"});
    Bico(s, prEmp, 1, 1, 1, 11, true);
    Bico(s, prEmp, 1, 1, 2, 12, true);
    Bico(s, prEmp, 2, 2, 1, 21, true);
  }

  std::string Linhas(const std::string& prSQL) {
    std::string w;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      w += w.empty() ? "" : " | ";
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "," : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    }
    return w;
  }
};

TEST_F(CadastroCombustivelRevisao, NewTanksPumpsSealsAndNozzlesGetServerCodesAndPointToThem) {
  auto s = NovaSessao(1);
  PrimeiroArquivo(s, 1);
  TInconsistencias_KVT* wLista = nullptr;
  ASSERT_TRUE(Confirma(s, 1, &wLista));
  ASSERT_NE(wLista, nullptr);
  std::vector<std::string> wMsg;
  for (const auto& i : wLista->Itens()) wMsg.push_back(i.FMensagem);
  EXPECT_TRUE(wMsg.empty()) << wMsg.front();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADTANQUE where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADBOMBA where BDCODEMP = 1"), 2);
  // Every nozzle on a stored tank and pump of its company, numbered from 1 per tank and pump.
  EXPECT_EQ(Linhas("select t.BDNUMERO, b.BDSERIE, n.BDCODBICO, n.BDNUMERO from OKA_EMP_TCADBICO n "
                   "join OKA_EMP_TCADTANQUE t on t.BDCODEMP = n.BDCODEMP and t.BDCODTANQUE = n.BDCODTANQUE "
                   "join OKA_EMP_TCADBOMBA b on b.BDCODEMP = n.BDCODEMP and b.BDCODBOMBA = n.BDCODBOMBA "
                   "where n.BDCODEMP = 1 order by n.BDNUMERO"),
            "1,S1,1,11 | 1,S1,2,12 | 2,S2,1,21");
  // Every seal under its stored pump.
  EXPECT_EQ(Linhas("select b.BDSERIE, l.BDNUMERO from OKA_EMP_TCADLACRE l join OKA_EMP_TCADBOMBA b on "
                   "b.BDCODEMP = l.BDCODEMP and b.BDCODBOMBA = l.BDCODBOMBA where l.BDCODEMP = 1 order by l.BDNUMERO"),
            "S1,L11 | S1,L12 | S2,L21 | S2,L22");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADLACRE"), 4);
  // Their codes are the server's, counted down per pump, not the file's order within the pump.
  const int wFim =
      static_cast<int>(Valor("select gen_id(" + NomeSequenciaChave("Lacre") + ", 0) from rdb$database"));
  EXPECT_EQ(Linhas("select BDNUMERO, BDCODLACRE from OKA_EMP_TCADLACRE where BDCODEMP = 1 order by BDNUMERO"),
            "L11," + std::to_string(wFim - 2) + " | L12," + std::to_string(wFim - 3) + " | L21," +
                std::to_string(wFim) + " | L22," + std::to_string(wFim - 1));
  ConfereLivros();
}

// New pumps of two runs, each with new seals: no seal code repeats (the file numbers each pump's
// seals from 1).
TEST_F(CadastroCombustivelRevisao, SealCodesOfEveryRunComeFromTheServersSequence) {
  for (const char* wSerie : {"S1", "S9"}) {
    auto s = NovaSessao(1);
    Bomba(s, 1, 1, wSerie, {std::string("A") + wSerie, std::string("B") + wSerie});
    ASSERT_TRUE(Confirma(s, 1));
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADLACRE where BDCODEMP = 1"), 4);
  EXPECT_EQ(Valor("select count(distinct BDCODLACRE) from OKA_EMP_TCADLACRE where BDCODEMP = 1"), 4);
  EXPECT_EQ(Valor("select count(distinct BDCODBOMBA) from OKA_EMP_TCADLACRE where BDCODEMP = 1"), 2);
  ConfereLivros();
}

TEST_F(CadastroCombustivelRevisao, ASecondRunAnsweredByThePlanStoresNothingTwiceAndAddsOnlyTheNew) {
  {
    auto s = NovaSessao(1);
    PrimeiroArquivo(s, 1);
    ASSERT_TRUE(Confirma(s, 1));
  }
  const int wT1 = static_cast<int>(Valor("select BDCODTANQUE from OKA_EMP_TCADTANQUE where BDCODEMP = 1 and BDNUMERO = 1"));
  const int wB1 = static_cast<int>(Valor("select BDCODBOMBA from OKA_EMP_TCADBOMBA where BDCODEMP = 1 and BDSERIE = 'S1'"));
  // The same station again, as the importer stages what it found stored; plus a new seal on the
  // stored pump and a new nozzle (13) on the stored tank and pump.
  auto s = NovaSessao(1);
  Tanque(s, 1, wT1, 1, wT1);
  Bomba(s, 1, wB1, "S1", {"L13"}, wB1);
  Bico(s, 1, wT1, wB1, 1, 11, false, 1);
  Bico(s, 1, wT1, wB1, 2, 13, false);
  ASSERT_TRUE(Confirma(s, 1));
  EXPECT_EQ(FRoteiro.Dialogos().size(), 0u) << "the plan answers";
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADTANQUE where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADBOMBA where BDCODEMP = 1"), 2);
  EXPECT_EQ(Linhas("select BDCODBICO, BDNUMERO from OKA_EMP_TCADBICO where BDCODEMP = 1 and BDCODTANQUE = " +
                   std::to_string(wT1) + " order by BDNUMERO"),
            "1,11 | 2,12 | 3,13");
  // The stored pump keeps its data, and its new seal is stored under it, once.
  EXPECT_EQ(Linhas("select BDNUMERO from OKA_EMP_TCADLACRE where BDCODEMP = 1 and BDCODBOMBA = " +
                   std::to_string(wB1) + " order by BDNUMERO"),
            "L11 | L12 | L13");
  EXPECT_EQ(Valor("select count(distinct BDCODLACRE) from OKA_EMP_TCADLACRE where BDCODEMP = 1"), 5);
  // Another company: its own codes, the first company's rows untouched.
  auto s2 = NovaSessao(2);
  PrimeiroArquivo(s2, 2);
  ASSERT_TRUE(Confirma(s2, 2));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADTANQUE where BDCODEMP = 2"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADBICO where BDCODEMP = 2"), 3);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADBICO where BDCODEMP = 1"), 4);
  ConfereLivros();
}

// A plan that updates stored rows: the second run's tank, pump and nozzle take the file's data
// under their stored codes, nothing is added twice.
TEST_F(CadastroCombustivelRevisao, AStoredRowAnsweredYesIsUpdatedUnderItsCode) {
  SQL("UPDATE OKA_BASE_TACOESINCONS SET BDATUTANQUE = 'TRUE', BDATUBOMBA = 'TRUE', BDATUBICO = 'TRUE'");
  {
    auto s = NovaSessao(1);
    PrimeiroArquivo(s, 1);
    ASSERT_TRUE(Confirma(s, 1));
  }
  const int wT1 = static_cast<int>(Valor("select BDCODTANQUE from OKA_EMP_TCADTANQUE where BDCODEMP = 1 and BDNUMERO = 1"));
  const int wB1 = static_cast<int>(Valor("select BDCODBOMBA from OKA_EMP_TCADBOMBA where BDCODEMP = 1 and BDSERIE = 'S1'"));
  auto s = NovaSessao(1);
  Tanque(s, 1, wT1, 1, wT1);
  s.Tanques->Edit();
  s.Tanques->SetCAPTANQUE(15000);
  s.Tanques->Post();
  Bomba(s, 1, wB1, "S1", {}, wB1);
  s.Bombas->Edit();
  s.Bombas->SetMODELO("M2");
  s.Bombas->Post();
  Bico(s, 1, wT1, wB1, 1, 11, false, 1);
  ASSERT_TRUE(Confirma(s, 1));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADTANQUE where BDCODEMP = 1"), 2);
  EXPECT_EQ(Valor("select BDCAPTANQUE from OKA_EMP_TCADTANQUE where BDCODEMP = 1 and BDCODTANQUE = " + std::to_string(wT1)),
            15000);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADBOMBA where BDCODEMP = 1 and BDMODELO = 'M2'"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TCADBICO where BDCODEMP = 1"), 3);
  // The registry's consultations show the company's rows.
  std::unique_ptr<TOKA_EMP_TCADTANQUEMGR> t(TOKA_EMP_TCADTANQUEMGR::CreateMgr(nullptr, false));
  t->GetConsulta(1);
  EXPECT_EQ(t->RecordCount(), 2);
  std::unique_ptr<TOKA_EMP_TCADBICOMGR> n(TOKA_EMP_TCADBICOMGR::CreateMgr(nullptr, false));
  n->GetConsulta(1, wT1, 0);
  EXPECT_EQ(n->RecordCount(), 2);
  n->GetConsulta(1, wT1, wB1 + 1000);
  EXPECT_EQ(n->RecordCount(), 0);
  std::unique_ptr<TOKA_EMP_TCADBOMBAMGR> b(TOKA_EMP_TCADBOMBAMGR::CreateMgr(nullptr, false));
  b->GetConsulta(2);
  EXPECT_EQ(b->RecordCount(), 0);
  ConfereLivros();
}

}  // namespace CadastroCombustivelRevisaoTest_
}  // namespace escrita
