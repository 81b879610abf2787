// The plan manager's shared operations on copies of the template database: the selection of a
// run's entries, the freight and rate-differential work tables of a period run (by session, other
// sessions and companies untouched, nothing written before the run executes its list), the
// applied-exchange log behind its marker file, the ISS exempt/other split and the removal of the
// staged installments of an imported entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace uPlanoTrocaUtilitariosTest {

namespace fs = std::filesystem;

Currency M(const char* prValor) { return Currency::Parse(prValor); }

// The rows a query answers, each as its columns joined by "|".
std::vector<std::string> Linhas(TConexaoBanco& c, const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->SetConexao(&c);
  q->CommandText(prSQL);
  std::vector<std::string> w;
  for (q->First(); !q->Eof(); q->Next()) {
    std::string l;
    for (int i = 0; i < q->FieldCount(); ++i) l += (i ? "|" : "") + q->Fields(i).AsString();
    w.push_back(l);
  }
  return w;
}

// The run's statements executed as the run executes them.
void Executa(TConexaoBanco& c, TPlanoTrocaLancamentosMGR& prExecucao) {
  for (int i = 0; i < prExecucao.FListaSqlTroca.Count(); ++i) c.ExecSQL(prExecucao.FListaSqlTroca[i]);
  prExecucao.FListaSqlTroca.Clear();
}

// ---- selection of the run's entries

TEST(PlanoTrocaUtilitarios, FaixaDeChaves) {
  struct {
    int Min, Max;
    const char* Apelido;
    const char* Esperado;
  } const cCasos[] = {
      {10, 20, "lan", " and (lan.BDCHAVE between 10 and 20) "},
      {10, 20, "", " and (BDCHAVE between 10 and 20) "},
      {0, 20, "lan", ""},
      {10, 0, "lan", ""},
      {-5, 20, "lan", ""},
  };
  for (const auto& k : cCasos)
    EXPECT_EQ(GetScriptWhereChaveBetween(k.Min, k.Max, k.Apelido, "BDCHAVE"), k.Esperado) << k.Min << " " << k.Max;
  // A name that is not a plain SQL name never reaches the text.
  EXPECT_THROW(GetScriptWhereChaveBetween(1, 2, "lan; drop table X", "BDCHAVE"), Exception);
}

// ---- fixtures: stored entries as the screens store them

struct TProdutoLinha {
  int Ordem, OrdemPro;
  const char* Item;
  const char* Frete = "0";
};

class TLancamentos {
public:
  explicit TLancamentos(TComponent& prDono) : FDono(prDono) {}

  void Cabecalho(bool prSaida, int prEmpresa, int prChave, const char* prValorNota) {
    TLancamentoPadraoMGR* h = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(&FDono, true))
                                      : TLancamentoEntradaMGR::CreateMgr(&FDono, true);
    h->CommandText(prSaida ? "select * from OKA_EMP_TMOVSAI where 1 = 0" : "select * from OKA_EMP_TMOVENT where 1 = 0");
    h->Append();
    h->FN("BDCODEMP").SetAsInteger(prEmpresa);
    h->FN("BDCHAVE").SetAsInteger(prChave);
    h->FN("BDVALORNOTA").SetAsCurrency(M(prValorNota));
    h->Post();
  }
  void Item(bool prSaida, int prEmpresa, int prChave, int prOrdem, const char* prContabil) {
    TDAOFactory* i = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(&FDono, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(&FDono, true);
    i->Append();
    i->FN("BDCODEMP").SetAsInteger(prEmpresa);
    i->FN("BDCHAVE").SetAsInteger(prChave);
    i->FN("BDORDEM").SetAsInteger(prOrdem);
    i->FN("BDVLRCONTAB").SetAsCurrency(M(prContabil));
    i->Post();
  }
  void Produtos(bool prSaida, int prEmpresa, int prChave, const std::vector<TProdutoLinha>& prProdutos) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(&FDono, true);
    for (const TProdutoLinha& d : prProdutos) {
      p->Append();
      p->FN("BDCODEMP").SetAsInteger(prEmpresa);
      p->FN("BDCHAVE").SetAsInteger(prChave);
      p->FN("BDORDEM").SetAsInteger(d.Ordem);
      p->FN("BDORDEMPRO").SetAsInteger(d.OrdemPro);
      p->FN("BDVLRITEM").SetAsCurrency(M(d.Item));
      p->FN("BDVLRFRETE").SetAsCurrency(M(d.Frete));
      p->Post();
    }
  }
  void C100(bool prSaida, int prEmpresa, int prChave, const char* prFrete, const char* prDifal = "0") {
    TDAOFactory* c = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TC100SAIMGR::CreateMgr(&FDono, true))
                             : TOKA_EMP_TC100ENTMGR::CreateMgr(&FDono, true);
    c->CommandText(prSaida ? "select * from OKA_EMP_TC100SAI where 1 = 0" : "select * from OKA_EMP_TC100ENT where 1 = 0");
    c->Append();
    c->FN("BDCODEMP").SetAsInteger(prEmpresa);
    c->FN("BDCHAVE").SetAsInteger(prChave);
    c->FN("BDVLRFRETE").SetAsCurrency(M(prFrete));
    c->FN(prSaida ? "BDVLRICMS_UF_DEST" : "BDVLRICMS_UF_REM").SetAsCurrency(M(prDifal));
    c->Post();
  }
  void D130(int prEmpresa, int prChave, int prOrdem, const char* prTotalFrete) {
    auto* d = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(&FDono, true);
    d->CommandText("select * from OKA_EMP_TD130COMPCON where 1 = 0");
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(prEmpresa);
    d->FN("BDCHAVE").SetAsInteger(prChave);
    d->FN("BDORDEM").SetAsInteger(prOrdem);
    d->FN("BDVLRTOTALFRETE").SetAsCurrency(M(prTotalFrete));
    d->Post();
  }

private:
  TComponent& FDono;
};

// The entries the period run selected (its own work table, filled by the run).
void Seleciona(TConexaoBanco& c, std::vector<std::pair<int, int>> prChaves) {
  for (auto [e, k] : prChaves)
    c.ExecSQL("insert into TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) values (" + std::to_string(e) + ", " +
              std::to_string(k) + ")");
}

// A plan manager of a period run of company prEmpresa at session prSessao.
TOKA_BASE_TPLANOACOESTROCAMGR* Gerenciador(TComponent* prDono, int prEmpresa, int prSessao) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(prDono, false, false);
  m->SetCodEmp(prEmpresa);
  m->SetSessaoImp(prSessao);
  return m;
}

TEST(PlanoTrocaUtilitarios, EntradasDaExecucaoPorTipo) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  TLancamentos l(wDono);
  for (int k : {10, 11, 12}) l.Cabecalho(false, 1, k, "100");
  l.Cabecalho(false, 2, 11, "100");
  Seleciona(c, {{1, 10}, {1, 11}, {2, 11}});
  auto wChaves = [&](int prMin, int prMax) {
    std::vector<std::string> w;
    for (const auto& r : Linhas(c, "select x.BDCHAVE from (" +
                                       GetScriptSQLConsultaFiltrada(tltEntradas, 1, tltEntradas, prMin, prMax) +
                                       ") x order by 1"))
      w.push_back(r);
    return w;
  };
  // Only the selected entries of the company; the range narrows them.
  EXPECT_EQ(wChaves(0, 0), (std::vector<std::string>{"10", "11"}));
  EXPECT_EQ(wChaves(11, 20), (std::vector<std::string>{"11"}));
  // Service rows: the plan row's side picks issued (0) or received (1).
  const std::string wSer = GetScriptSQLConsultaFiltrada(tltServEmi, 1, tltServEmi, 0, 0);
  EXPECT_NE(wSer.find(" from OKA_EMP_TMOVSER lan "), std::string::npos);
  EXPECT_NE(wSer.find(" and lan.BDTIPLAN = 0 "), std::string::npos);
  EXPECT_NE(GetScriptSQLConsultaFiltrada(tltServicos, 1, tltServRec, 0, 0).find(" and lan.BDTIPLAN = 1 "),
            std::string::npos);
  EXPECT_EQ(GetScriptSQLConsultaFiltrada(tltServicos, 1, tltSaidas, 0, 0).find("BDTIPLAN"), std::string::npos);
  for (TTipoLancTroca t : {tltSaidas, tltRedZ, tltServEmi})
    EXPECT_NO_THROW(Linhas(c, GetScriptSQLConsultaFiltrada(t, 1, t, 1, 5))) << t;
}

// ---- freight work table

TEST(PlanoTrocaUtilitarios, FreteDaSessaoPorLancamento) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  TLancamentos l(wDono);
  // 15: freight of the header still to spread; 16: already on the product lines; 17: no product
  // line, no C100 row.
  l.Cabecalho(false, 1, 15, "1050");
  l.Produtos(false, 1, 15, {{1, 1, "600"}, {2, 1, "400"}});
  l.C100(false, 1, 15, "50");
  l.Cabecalho(false, 1, 16, "1050");
  l.Produtos(false, 1, 16, {{1, 1, "700", "30"}, {1, 2, "300", "20"}});
  l.C100(false, 1, 16, "50");
  l.Cabecalho(false, 1, 17, "10");
  // Another company's entry with the same key, also in the run's table.
  l.Cabecalho(false, 2, 15, "90");
  l.Produtos(false, 2, 15, {{1, 1, "90"}});
  l.C100(false, 2, 15, "9");
  // Exit 25: C100 freight 10 and the transport complements' 5 + 2.50; its lines carry none.
  l.Cabecalho(true, 1, 25, "100");
  l.Produtos(true, 1, 25, {{1, 1, "100"}});
  l.C100(true, 1, 25, "10");
  l.D130(1, 25, 1, "5");
  l.D130(1, 25, 2, "2.5");
  // Exit 26: its lines carry the C100 freight and the complement's.
  l.Cabecalho(true, 1, 26, "100");
  l.Produtos(true, 1, 26, {{1, 1, "100", "12"}});
  l.C100(true, 1, 26, "10");
  l.D130(1, 26, 1, "2");
  Seleciona(c, {{1, 15}, {1, 16}, {1, 17}, {2, 15}, {1, 25}, {1, 26}});
  // A row another session left on the connection.
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVENTFRETE_TEMP values (1, 15, 99, 1, 1)");

  TPlanoTrocaLancamentosMGR wExecucao(nullptr);
  auto* m = Gerenciador(&wExecucao, 1, 7);
  const std::string cEnt = "select BDCODEMP, BDCHAVE, BDSESSAO, BDVLRTOTAL, BDVLRFRETE from "
                           "TMP_OKA_EMP_TMOVENTFRETE_TEMP order by BDSESSAO, BDCODEMP, BDCHAVE";
  const std::vector<std::string> cEsperado{"1|15|7|1000|50", "1|16|7|1000|0", "1|17|7|0|0", "1|15|99|1|1"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    m->AddScriptFrete(tltEntradas);
    // Nothing reached the database: the run executes its list.
    EXPECT_EQ(wExecucao.FListaSqlTroca.Count(), 2);
    EXPECT_EQ(Linhas(c, cEnt), wVez == 0 ? std::vector<std::string>{"1|15|99|1|1"} : cEsperado);
    Executa(c, wExecucao);
    // Filled again: the session's rows replaced, the other session's kept.
    EXPECT_EQ(Linhas(c, cEnt), cEsperado) << wVez;
  }
  m->AddScriptFrete(tltSaidas);
  Executa(c, wExecucao);
  EXPECT_EQ(Linhas(c, "select BDCHAVE, BDVLRTOTAL, BDVLRFRETE from TMP_OKA_EMP_TMOVSAIFRETE_TEMP order by 1"),
            (std::vector<std::string>{"25|100|17,5", "26|100|0"}));

  // The other company's run in its own session leaves company 1's rows.
  TPlanoTrocaLancamentosMGR wOutra(nullptr);
  Gerenciador(&wOutra, 2, 8)->AddScriptFrete(tltEntradas);
  Executa(c, wOutra);
  EXPECT_EQ(Linhas(c, "select BDCODEMP, BDCHAVE, BDSESSAO, BDVLRTOTAL, BDVLRFRETE from "
                      "TMP_OKA_EMP_TMOVENTFRETE_TEMP where BDSESSAO = 8"),
            (std::vector<std::string>{"2|15|8|90|9"}));
  EXPECT_EQ(Linhas(c, "select count(*) from TMP_OKA_EMP_TMOVENTFRETE_TEMP where BDSESSAO = 7"),
            (std::vector<std::string>{"3"}));

  // Not a period run, or not a goods kind: nothing is appended.
  TComponent wOutroDono(nullptr);
  auto* wImportacao = Gerenciador(&wOutroDono, 1, 7);
  wImportacao->AddScriptFrete(tltEntradas);
  wImportacao->AddScriptIcmsDifal(tltSaidas);
  for (TTipoLancTroca t : {tltAmbos, tltRedZ, tltServicos}) {
    m->AddScriptFrete(t);
    m->AddScriptIcmsDifal(t);
  }
  EXPECT_EQ(wExecucao.FListaSqlTroca.Count(), 0);
}

// ---- rate differential work table

TEST(PlanoTrocaUtilitarios, DifalPorLinhaDeProdutoComResto) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  TLancamentos l(wDono);
  // 15: DIFAL 100 over a note of 1000; item 1 (600) on two products, item 2 (300) on three equal
  // products whose shares leave a remainder of 0.0001.
  l.Cabecalho(false, 1, 15, "1000");
  l.C100(false, 1, 15, "0", "100");
  l.Item(false, 1, 15, 1, "600");
  l.Item(false, 1, 15, 2, "300");
  l.Produtos(false, 1, 15, {{1, 1, "200"}, {1, 2, "400"}, {2, 1, "100"}, {2, 2, "100"}, {2, 3, "100"}});
  // 16: two items with the same share form one group; its highest item (2) has no product 3, so
  // the group's remainder goes nowhere.
  l.Cabecalho(false, 1, 16, "200");
  l.C100(false, 1, 16, "0", "10");
  l.Item(false, 1, 16, 1, "100");
  l.Item(false, 1, 16, 2, "100");
  l.Produtos(false, 1, 16, {{1, 1, "100"}, {1, 2, "100"}, {1, 3, "100"}, {2, 1, "100"}});
  // 17: a note value of 0 divides by 1 (the item's share is DIFAL x 50); the product's 6 falls short
  // of it and its item's only row takes the remainder.
  l.Cabecalho(false, 1, 17, "0");
  l.C100(false, 1, 17, "0", "2");
  l.Item(false, 1, 17, 1, "50");
  l.Produtos(false, 1, 17, {{1, 1, "3"}});
  Seleciona(c, {{1, 15}, {1, 16}, {1, 17}});
  // Another session's group whose shares do not add up either.
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVENTICMSDIFAL_TEMP values (1, 15, 2, 3, 99, 30, 1)");

  TPlanoTrocaLancamentosMGR wExecucao(nullptr);
  auto* m = Gerenciador(&wExecucao, 1, 7);
  const std::string cSQL = "select BDCHAVE, BDORDEM, BDORDEMPRO, BDSESSAO, BDVLRICMSDIFAL, BDVLRICMSDIFALPROD from "
                           "TMP_OKA_EMP_TMOVENTICMSDIFAL_TEMP order by BDSESSAO, BDCHAVE, BDORDEM, BDORDEMPRO";
  const std::vector<std::string> cEsperado{
      "15|1|1|7|60|20",  "15|1|2|7|60|40",  "15|2|1|7|30|10", "15|2|2|7|30|10", "15|2|3|7|30|10",
      "16|1|1|7|5|5",    "16|1|2|7|5|5",    "16|1|3|7|5|5",   "16|2|1|7|5|5",   "17|1|1|7|100|100",
      "15|2|3|99|30|1"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    m->AddScriptIcmsDifal(tltEntradas);
    EXPECT_EQ(wExecucao.FListaSqlTroca.Count(), 3);
    Executa(c, wExecucao);
    EXPECT_EQ(Linhas(c, cSQL), cEsperado) << wVez;
  }

  // A remainder of rounding: DIFAL 10 over one item of 300 on three products of 100.
  l.Cabecalho(false, 1, 18, "300");
  l.C100(false, 1, 18, "0", "10");
  l.Item(false, 1, 18, 1, "300");
  l.Produtos(false, 1, 18, {{1, 1, "100"}, {1, 2, "100"}, {1, 3, "100"}});
  Seleciona(c, {{1, 18}});
  m->AddScriptIcmsDifal(tltEntradas);
  Executa(c, wExecucao);
  EXPECT_EQ(Linhas(c, "select BDORDEMPRO, BDVLRICMSDIFALPROD from TMP_OKA_EMP_TMOVENTICMSDIFAL_TEMP "
                      "where BDCHAVE = 18 order by 1"),
            (std::vector<std::string>{"1|3,3333", "2|3,3333", "3|3,3334"}));
}

// ---- applied-exchange log

class PlanoTrocaLog : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
  fs::path FPrograma = escrita::teste::PastaDoProcesso() / "plano_troca_log_prog";
  fs::path FDados = escrita::teste::PastaDoProcesso() / "plano_troca_log_dados";

  void SetUp() override {
    fs::remove_all(FPrograma);
    fs::remove_all(FDados);
    fs::create_directories(FPrograma);
    TAmbiente::SetPastaPrograma(FPrograma.string());
    TAmbiente::SetPastaDados(FDados.string());
  }
  void TearDown() override {
    TAmbiente::SetPastaPrograma("");
    TAmbiente::SetPastaDados("");
    fs::remove_all(FPrograma);
    fs::remove_all(FDados);
  }
  static std::vector<std::string> Linhas(const TOKA_BASE_TPLANOACOESTROCAMGR& m) {
    std::vector<std::string> w;
    if (const TStringListWriter* l = m.GetChavesAplicadasPlanoTroca())
      for (int i = 0; i < l->Count(); ++i) w.push_back(Win1252ToUtf8(l->Strings(i)));
    return w;
  }
};

TEST_F(PlanoTrocaLog, LinhasComMarcador) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
  m->SetCodEmp(1);
  m->SetCodPlaTroca(3);
  // Without the marker file the log is off: no line.
  m->AddTroca(tltEntradas, 15, 1, 0, 4, 4, "Item", 1, true);
  EXPECT_TRUE(Linhas(*m).empty());
  EXPECT_EQ(m->GetMensagemAntItem(), "");

  std::ofstream(FPrograma / "AtivaLogPlano.kvt") << "";
  struct {
    TTipoLancTroca Mov;
    int Chave, Ordem, OrdemProd, ChaveTroca;
    const char* Compl;
    int TipLan;
    bool Pode;
    const char* Linha;
  } const cCasos[] = {
      {tltEntradas, 15, 1, 0, 4, "Item", 1, true,
       "Plano: 3 - Lançamento de entrada: Chave 15 (CFOP: 1) - Chave de troca aplicada: 4"},
      {tltSaidas, 20, 2, 3, 0, "Mov.Produto", 2, false,
       "Plano: 3 - Lançamento de saída: Chave 20 (Mov.Produto - CFOP: 2 - ordem pro.:3) - Nenhuma chave aplicada"},
      {tltServicos, 30, 1, 0, 5, "Lançamento", 5, true,
       "Plano: 3 - Lançamento de serviço emitido: Chave 30 (Lançamento) - Chave de troca aplicada: 5"},
      {tltServicos, 31, 1, 0, 5, "Item", 6, true,
       "Plano: 3 - Lançamento de serviço recebido: Chave 31 (CFOP: 1) - Chave de troca aplicada: 5"},
      {tltRedZ, 40, 2, 0, 6, "C425", 3, true,
       "Plano: 3 - Lançamento de redução z: Chave 40 (C425: ordem 2) - Chave de troca aplicada: 6"},
      {tltRedZ, 41, 2, 0, 6, "CFOP", 3, true, "Plano: 3 - Lançamento de redução z: Chave 41 (CFOP) - Chave de troca aplicada: 6"},
      {tltEntradas, 16, 1, 1, 0, "", 1, false, "Plano: 3 - Lançamento de entrada: Chave 16  - Nenhuma chave aplicada"},
      {tltAmbos, 17, 1, 1, 4, "Item", 0, true, "Plano: 3 - Movimento não especificado - Chave de troca aplicada: 4"},
  };
  std::vector<std::string> wEsperadas;
  for (const auto& k : cCasos) {
    m->AddTroca(k.Mov, k.Chave, k.Ordem, k.OrdemProd, k.ChaveTroca, k.ChaveTroca, k.Compl, k.TipLan, k.Pode);
    wEsperadas.push_back(k.Linha);
  }
  EXPECT_EQ(Linhas(*m), wEsperadas);
  // The last line of each kind that could be applied (the not-applied product line is not one).
  EXPECT_EQ(m->GetMensagemAntItem(), cCasos[7].Linha);
  EXPECT_EQ(m->GetMensagemAntLanc(), cCasos[2].Linha);
  EXPECT_EQ(m->GetMensagemAntRedZ(), cCasos[5].Linha);
  EXPECT_EQ(m->GetMensagemAntProd(), "");

  // Saved in Windows-1252 under the data folder; the writer is emptied.
  m->SalvaLogImportacao();
  const fs::path wPasta = FDados / "Integracao" / "Importacao" / "Plano de troca";
  ASSERT_TRUE(fs::is_directory(wPasta));
  const fs::path wArquivo = fs::directory_iterator(wPasta)->path();
  std::ifstream f(wArquivo, std::ios::binary);
  const std::string wConteudo((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(wConteudo.find(Utf8ToWin1252(cCasos[0].Linha) + "\r\n"), std::string::npos);
  EXPECT_TRUE(Linhas(*m).empty());
}

// ---- ISS exempt and other of an imported service line

TEST(PlanoTrocaUtilitarios, IsentasOutrasISSPeloModoDaLinha) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  for (int wModo : {0, 1, 2, 3}) {
    auto* r = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, true, false);
    r->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    r->Append();
    r->SetCODPLATROCA(70);
    r->SetCHAVE(wModo + 1);
    r->SetTIPOLAN(tltAmbos);
    r->FN("BDLANCAREMISSACAO").SetAsInteger(wModo);
    r->AtualizaQtdFiltro();
    r->Post();
  }
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(1, 202401, 0, nullptr, tltAmbos, 70);
  // The service line being imported, held in memory.
  auto* wItem = TLancamentoItemServicoMGR::CreateMgr(&wDono, false, true);
  struct {
    int Modo;
    const char* Contabil;
    const char* IsentasAntes;
    const char* Base;
    const char* Isentas;
    const char* Outras;
  } const cCasos[] = {
      {0, "1000", "0", "600", "0", "400"},      // nothing exempt yet: the rest is other
      {0, "1000", "10", "600", "400", "0"},     // already exempt: stays exempt
      {1, "1000", "0", "600", "400", "0"},
      {2, "1000", "10", "600", "0", "400"},
      {2, "1000", "10", "1200", "0", "0"},      // base above the accounting value
      {3, "1000", "10", "600", "10", "7"},      // no such mode: unchanged
  };
  for (const auto& k : cCasos) {
    wItem->Append();
    wItem->FN("BDCODEMP").SetAsInteger(1);
    wItem->FN("BDCHAVE").SetAsInteger(30);
    wItem->FN("BDORDEM").SetAsInteger(k.Modo * 10 + (&k - cCasos));
    wItem->FN("BDVLRCONTAB").SetAsCurrency(M(k.Contabil));
    wItem->FN("BDISENTASISSSER").SetAsCurrency(M(k.IsentasAntes));
    wItem->FN("BDOUTRASISSSER").SetAsCurrency(M("7"));
    m->GetRecnoListaChavesExistentes(k.Modo + 1, m->GetDAOAcoesExistentes(), nullptr, 70);
    m->AjustaIsentasOutrasISS(wItem, M(k.Base));
    wItem->Post();
    EXPECT_EQ(wItem->FN("BDISENTASISSSER").AsCurrency(), M(k.Isentas)) << k.Modo << " " << k.Base;
    EXPECT_EQ(wItem->FN("BDOUTRASISSSER").AsCurrency(), M(k.Outras)) << k.Modo << " " << k.Base;
  }
}

// ---- installments of an imported entry

// The installments the aggregate shows for entry prChave of the header (all entries: 0).
std::vector<std::string> Parcelas(TDAOFactory* H, TDAOFactory* P, int prChave) {
  std::vector<std::string> w;
  for (int k : {15, 16}) {
    if (prChave != 0 && k != prChave) continue;
    if (!H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k)})) continue;
    for (P->First(); !P->Eof(); P->Next())
      w.push_back(P->FN("BDCHAVE").AsString() + "." + P->FN("BDORDEMPAR").AsString());
  }
  return w;
}

// Stages each header (1, key) and then its installments, as an import does.
void Encena(TDAOFactory* H, TDAOFactory* P, const std::vector<std::pair<int, int>>& prLancamentos) {
  for (auto [k, n] : prLancamentos) {
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(1);
    H->FN("BDCHAVE").SetAsInteger(k);
    H->Post();
    for (int o = 1; o <= n; ++o) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(1);
      P->FN("BDCHAVE").SetAsInteger(k);
      P->FN("BDORDEMPAR").SetAsInteger(o);
      P->FN("BDVALORPAR").SetAsCurrency(M("10"));
      P->Post();
    }
  }
}

TEST(PlanoTrocaUtilitarios, ParcelasEncenadasDoLancamento) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  // A stored installment of entry 15 (the screen's).
  auto* wGravada = TMovParEntMGR::CreateMgr(&wDono, true);
  wGravada->CommandText("select * from OKA_EMP_TMOVENTPAR where 1 = 0");
  wGravada->Append();
  wGravada->FN("BDCODEMP").SetAsInteger(1);
  wGravada->FN("BDCHAVE").SetAsInteger(15);
  wGravada->FN("BDORDEMPAR").SetAsInteger(7);
  wGravada->FN("BDVALORPAR").SetAsCurrency(M("5"));
  wGravada->Post();

  // The import of incoming entries holds its installments in memory.
  auto* H = TLancamentoEntradaMGR::CreateMgr(&wDono, false, true, true);
  auto* P = TMovParEntMGR::CreateMgr(H, false, true, false);
  H->AddAggregateDAO(P);
  Encena(H, P, {{15, 3}, {16, 2}});
  // The aggregate also shows the stored installment of entry 15.
  const std::vector<std::string> cTodas{"15.7", "15.1", "15.2", "15.3", "16.1", "16.2"};
  ASSERT_EQ(Parcelas(H, P, 0), cTodas);
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(15)}));
  // In installments: kept.
  m->AjustaParcelasImportacao(H, 1);
  EXPECT_EQ(Parcelas(H, P, 0), cTodas);
  // Cash: the entry's installments go wherever the aggregate stood (here on its last row).
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(15)}));
  P->Last();
  m->AjustaParcelasImportacao(H, 0);
  EXPECT_EQ(Parcelas(H, P, 0), (std::vector<std::string>{"15.7", "16.1", "16.2"}));
  // Again: nothing more to remove.
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(15)}));
  m->AjustaParcelasImportacao(H, 2);
  EXPECT_EQ(Parcelas(H, P, 0), (std::vector<std::string>{"15.7", "16.1", "16.2"}));
  // The import's commit writes nothing of it away.
  P->CommitRetanning();
  EXPECT_EQ(Linhas(c, "select BDCHAVE, BDORDEMPAR from OKA_EMP_TMOVENTPAR where BDCHAVE = 15"),
            (std::vector<std::string>{"15|7"}));

  // A header on the screen (stored installments): nothing removed, nothing written.
  auto* wTela = TLancamentoEntradaMGR::CreateMgr(&wDono, true);
  wTela->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  wTela->Append();
  wTela->FN("BDCODEMP").SetAsInteger(1);
  wTela->FN("BDCHAVE").SetAsInteger(15);
  auto* wParTela = TMovParEntMGR::CreateMgr(wTela, true);
  wParTela->CommandText("select * from OKA_EMP_TMOVENTPAR");
  wTela->AddAggregateDAO(wParTela);
  m->AjustaParcelasImportacao(wTela, 0);
  EXPECT_EQ(Linhas(c, "select BDCHAVE, BDORDEMPAR from OKA_EMP_TMOVENTPAR where BDCHAVE = 15"),
            (std::vector<std::string>{"15|7"}));
}

TEST(PlanoTrocaUtilitarios, ParcelasDeOutraSessaoFicam) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TComponent wDono(nullptr);
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wDono, false, false);
  // Two bulk imports of exits, each in its session; the first one's rows already flushed.
  auto wImportacao = [&](TComponent* prDono) {
    auto* S = TLancamentoSaidaMGR::CreateMgr(prDono, false, true, true);
    auto* P = TMovParSaiMGR::CreateMgr(S, false, false, true, true);
    S->AddAggregateDAO(P);
    return std::pair<TDAOFactory*, TDAOFactory*>{S, P};
  };
  auto [S1, P1] = wImportacao(&wDono);
  Encena(S1, P1, {{15, 1}});
  P1->CommitRetanning();
  auto [S2, P2] = wImportacao(&wDono);
  Encena(S2, P2, {{15, 2}, {16, 1}});
  ASSERT_GT(P2->GetSessaoImp(), 0);
  ASSERT_NE(P1->GetSessaoImp(), P2->GetSessaoImp());
  ASSERT_TRUE(S2->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(15)}));
  m->AjustaParcelasImportacao(S2, 0);
  EXPECT_EQ(Parcelas(S2, P2, 0), (std::vector<std::string>{"16.1"}));
  // Nothing reached the session table before the caller's commit; then only this session's 16.
  const std::string cSessao = "select BDSESSAO, BDCHAVE, BDORDEMPAR from TMP_OKA_EMP_TMOVSAIPAR_TEMP order by 1, 2, 3";
  const std::string s1 = std::to_string(P1->GetSessaoImp()), s2 = std::to_string(P2->GetSessaoImp());
  EXPECT_EQ(Linhas(c, cSessao), (std::vector<std::string>{s1 + "|15|1"}));
  P2->CommitRetanning();
  EXPECT_EQ(Linhas(c, cSessao), (std::vector<std::string>{s1 + "|15|1", s2 + "|16|1"}));
}

}  // namespace uPlanoTrocaUtilitariosTest
}  // namespace escrita
