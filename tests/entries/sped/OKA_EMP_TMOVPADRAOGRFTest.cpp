// Transport complement: screen binding (load and save), Show through the host-screen registry, the
// import review screen and the row checks, on copies of the template database.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "entries/sped/OKA_EMP_TMOVPADRAOGRF.h"
#include "entries/sped/uOKA_EMP_TMOVENTGRF.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// A code-search edit: counts its look-ups.
class TEditPesquisa : public TEdit, public IEditCodigoPesquisa {
  KVT_CLASS(TEditPesquisa, TEdit)
  using TEdit::TEdit;
  void Search() override { ++FPesquisas; }
  int FPesquisas = 0;
};

// The controls of the transport complement screen, bound to a manager as the screen binds them.
struct TTelaGRF {
  TEditPesquisa Empresa{nullptr}, Chave{nullptr}, TerSai{nullptr}, TerEnt{nullptr}, TerTrans{nullptr};
  TComboBox ModFrete{nullptr}, ModTrans{nullptr};
  TEdit Placa1{nullptr}, Placa2{nullptr}, Placa3{nullptr};
  TEditPesquisa UF1{nullptr}, UF2{nullptr}, UF3{nullptr};

  TTelaGRF() {
    for (const char* w : {"0 - Emitente", "1 - Destinatário", "2 - Terceiros", "9 - Sem frete"})
      ModFrete.Items()->Add(w);
    for (const char* w : {"0 - Rodoviário", "1 - Ferroviário", "2 - Aquaviário"}) ModTrans.Items()->Add(w);
  }
  void Liga(TOKA_EMP_TMOVPADRAOGRFMGR& m) {
    m.SetCODEMPMGR(&Empresa);
    m.SetCHAVEMGR(&Chave);
    m.SetCODTERSAIMGR(&TerSai);
    m.SetCODTERENTMGR(&TerEnt);
    m.SetCODTERTRANSMGR(&TerTrans);
    m.SetMODFRETEMGR(&ModFrete);
    m.SetMODTRANSMGR(&ModTrans);
    m.SetPlaca1MGR(&Placa1);
    m.SetPlaca2MGR(&Placa2);
    m.SetPlaca3MGR(&Placa3);
    m.SetUF1MGR(&UF1);
    m.SetUF2MGR(&UF2);
    m.SetUF3MGR(&UF3);
  }
};

class ComplementoTransporte : public ::testing::Test {
protected:
  ComplementoTransporte() {
    TPackagesUtil::RegistraTela("TFrLancamentoGRF", [this](const TPedidoTela& p) { FPedidos.push_back(p); });
    TPackagesUtil::RegistraTela("TfrImportacaoGRF", [this](const TPedidoTela& p) { FPedidos.push_back(p); });
    FDono->SetName("frLancamentoEntrada");
  }
  ~ComplementoTransporte() override {
    TPackagesUtil::RemoveTela("TFrLancamentoGRF");
    TPackagesUtil::RemoveTela("TfrImportacaoGRF");
  }

  void Executa(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  Variant Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL); }

  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  std::vector<TPedidoTela> FPedidos;
};

TEST_F(ComplementoTransporte, NewComplementShowsTheEntrysParticipantAndLooksItUp) {
  // The exits' complement opens whatever its entry's state (the incoming one needs an entry being edited).
  auto* m = TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), true);
  m->SetCodTerceiroLancamento(45);
  TTelaGRF t;
  // The screen binds its controls while it opens.
  TPackagesUtil::RegistraTela("TFrLancamentoGRF", [&](const TPedidoTela& p) {
    FPedidos.push_back(p);
    t.Liga(*dynamic_cast<TOKA_EMP_TMOVPADRAOGRFMGR*>(p.FObjetos.at(0).FComponente));
  });

  m->Show(nullptr);

  ASSERT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FNomeClasse, "TFrLancamentoGRF");
  EXPECT_EQ(FPedidos[0].FSender, FDono.get());
  ASSERT_EQ(FPedidos[0].FObjetos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FObjetos[0].FComponente, m);
  for (TEditPesquisa* e : {&t.TerSai, &t.TerEnt, &t.TerTrans}) {
    EXPECT_EQ(e->Text(), "45");
    EXPECT_EQ(e->FPesquisas, 1);
  }
  EXPECT_EQ(t.UF1.FPesquisas, 0);
  EXPECT_EQ(m->GetState(), sdNoneDAO);  // loading appends nothing
}

TEST_F(ComplementoTransporte, SavingFromTheScreenWritesEveryColumnAndAnEmptyKeyEditStoresZero) {
  auto* m = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), true);
  TTelaGRF t;
  t.Liga(*m);
  t.Empresa.SetText("1");
  t.Chave.SetText("");
  t.TerSai.SetText("");  // an empty edit empties the column
  t.TerEnt.SetText("7");
  t.TerTrans.SetText(" 8");
  t.ModFrete.SetItemIndex(0);
  t.ModTrans.SetItemIndex(2);
  t.Placa1.SetText("ABC1D23");
  t.Placa2.SetText("XYZ9876");
  t.UF1.SetText("26");
  t.UF2.SetText("11");

  m->Confirmar();  // idle: a row is appended first
  EXPECT_EQ(m->GetState(), sdInsertDAO);
  m->Post();

  auto r = FBanco.Conexao().ConsultaSQL(
      "SELECT BDCODEMP, BDCHAVE, BDCODTERSAI, BDCODTERENT, BDCODTERTRANS, BDMODFRETE, BDMODTRANS, BDPLACA1, "
      "BDPLACA2, BDPLACA3, BDCODUF1, BDCODUF2, BDCODUF3 FROM OKA_EMP_TMOVENTGRF");
  ASSERT_EQ(r.size(), 1u);
  const auto& l = r[0];
  EXPECT_EQ(l[0].AsInt64(), 1);
  EXPECT_EQ(l[1].AsInt64(), 0);
  EXPECT_TRUE(l[2].IsNull());
  EXPECT_EQ(l[3].AsInt64(), 7);
  EXPECT_EQ(l[4].AsInt64(), 8);
  EXPECT_FALSE(l[5].IsNull());
  EXPECT_EQ(l[5].AsInt64(), 0);
  EXPECT_EQ(l[6].AsInt64(), 2);
  EXPECT_EQ(l[7].AsString(), "ABC1D23");
  EXPECT_EQ(l[8].AsString(), "XYZ9876");
  EXPECT_EQ(l[9].AsStringDef(), "");
  EXPECT_EQ(l[10].AsInt64(), 26);
  EXPECT_EQ(l[11].AsInt64(), 11);
  EXPECT_TRUE(l[12].IsNull());
}

TEST_F(ComplementoTransporte, AStoredComplementIsShownWithDefaultsForMissingParticipants) {
  Executa("INSERT INTO OKA_EMP_TMOVENTGRF VALUES (1, 15, 0, 33, NULL, 2, NULL, 'AAA1111', 'BBB2222', '', 26, NULL, 5)");
  auto* m = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), true);
  m->SetCodTerceiroLancamento(45);
  m->Open();
  TTelaGRF t;
  t.Liga(*m);
  t.ModTrans.SetItemIndex(1);

  m->CarregarDados();

  EXPECT_EQ(t.TerSai.Text(), "45");    // 0: the entry's participant
  EXPECT_EQ(t.TerEnt.Text(), "33");    // its own
  EXPECT_EQ(t.TerTrans.Text(), "45");  // empty: the entry's participant
  EXPECT_EQ(t.ModFrete.ItemIndex(), 2);
  EXPECT_EQ(t.ModTrans.ItemIndex(), -1);  // never given: no item chosen
  EXPECT_EQ(t.Placa1.Text(), "AAA1111");
  EXPECT_EQ(t.Placa2.Text(), "BBB2222");
  EXPECT_EQ(t.Placa3.Text(), "");
  EXPECT_EQ(t.UF1.Text(), "26");
  EXPECT_EQ(t.UF2.Text(), "");
  EXPECT_EQ(t.UF3.Text(), "5");
  for (TEditPesquisa* e : {&t.TerSai, &t.TerEnt, &t.TerTrans, &t.UF1, &t.UF2, &t.UF3}) EXPECT_EQ(e->FPesquisas, 1);
  EXPECT_EQ(t.Empresa.FPesquisas, 0);

  // Confirming while browsing appends, as the screen rule says; a mode with no item chosen stays empty.
  t.Chave.SetText("16");
  t.Empresa.SetText("1");
  m->Confirmar();
  m->Post();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OKA_EMP_TMOVENTGRF").AsInt64(), 2);
  EXPECT_TRUE(Valor("SELECT BDMODTRANS FROM OKA_EMP_TMOVENTGRF WHERE BDCHAVE = 16").IsNull());
  EXPECT_EQ(Valor("SELECT BDCODTERSAI FROM OKA_EMP_TMOVENTGRF WHERE BDCHAVE = 16").AsInt64(), 45);
}

struct TCasoVerificacao {
  const char* FNome;
  const char* FValores;  // the row after (1, 15, ...)
  std::vector<std::string> FMensagens;
};

TEST_F(ComplementoTransporte, RowChecksCarryTheKindPrefixAndFollowTheirOrder) {
  const std::string e = "Lançamento GRF de entrada - chave '15'";
  const std::vector<TCasoVerificacao> wCasos = {
      {"completo, frete 0", "1, 2, 3, 0, 0", {}},
      {"completo, frete 9", "1, 2, 3, 9, 0", {}},
      {"sem frete", "1, 2, 3, NULL, 0", {e + ": Modalidade de frete não informado ou inconsistente!"}},
      {"nada informado",
       "NULL, 0, NULL, NULL, NULL",
       {e + ": Participante de saída não informado ou inconsistente!",
        e + ": Participante de entrega não informado ou inconsistente!",
        e + ": Transportador não informado ou inconsistente!",
        e + ": Modalidade de frete não informado ou inconsistente!"}},
      {"sem transportador", "1, 2, 0, 1, 0", {e + ": Transportador não informado ou inconsistente!"}},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.FNome);
    Executa("DELETE FROM OKA_EMP_TMOVENTGRF");
    Executa(std::string("INSERT INTO OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE, BDCODTERSAI, BDCODTERENT, BDCODTERTRANS, "
                        "BDMODFRETE, BDMODTRANS) VALUES (1, 15, ") +
            c.FValores + ")");
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(&wDono, false);
    m->Open();
    TInconsistencias_KVT l(nullptr);
    m->ExecutaProcessoInconsistencia(&l);
    ASSERT_EQ(l.Count(), static_cast<int>(c.FMensagens.size()));
    for (int i = 0; i < l.Count(); ++i) {
      const auto& it = l.Items(i);
      EXPECT_EQ(it.FMensagem, c.FMensagens[i]);
      EXPECT_EQ(it.FTipo, tiAtencao);
      EXPECT_EQ(it.FListaPK.Texto(), "BDCODEMP=1;BDCHAVE=15");
      EXPECT_EQ(it.FChaveDocumento, "");
    }
  }
}

TEST_F(ComplementoTransporte, RowCheckPrefixDependsOnTheManagersClass) {
  Executa("INSERT INTO OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE, BDCODTERSAI, BDCODTERENT, BDCODTERTRANS, BDMODFRETE) "
          "VALUES (1, 15, 1, 2, 0, 0)");
  Executa("INSERT INTO OKA_EMP_TMOVSAIGRF (BDCODEMP, BDCHAVE, BDCODTERSAI, BDCODTERENT, BDCODTERTRANS, BDMODFRETE) "
          "VALUES (1, 16, 1, 2, 0, 0)");
  auto Mensagem = [](TOKA_EMP_TMOVPADRAOGRFMGR* m) {
    m->Open();
    TInconsistencias_KVT l(nullptr);
    m->ExecutaProcessoInconsistencia(&l);
    return l.Count() == 1 ? l.Items(0).FMensagem : std::string("?");
  };
  EXPECT_EQ(Mensagem(TOKA_EMP_TMOVSAIGRFMGR::CreateMgr(FDono.get(), false)),
            "Lançamento GRF de saída - chave '16': Transportador não informado ou inconsistente!");
  // The shared manager on its own names no kind.
  auto* b = CriaMgrTabela<TOKA_EMP_TMOVPADRAOGRFMGR>(FDono.get(), LigacaoTabela("OKA_EMP_TMOVENTGRF", false));
  EXPECT_EQ(Mensagem(b), "Lançamento GRF - chave '15': Transportador não informado ou inconsistente!");
}

TEST_F(ComplementoTransporte, ImportDatasetWithTheCarriersCityChecksItWhenBlank) {
  Executa("INSERT INTO OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE, BDCODTERSAI, BDCODTERENT, BDCODTERTRANS, BDMODFRETE) "
          "VALUES (1, 15, 1, 2, 3, 0)");
  Executa("INSERT INTO OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE, BDCODTERSAI, BDCODTERENT, BDCODTERTRANS, BDMODFRETE) "
          "VALUES (1, 16, 1, 2, 3, 0)");
  auto* m = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), false);
  m->CommandText(
      "SELECT m.*, CAST(CASE WHEN m.BDCHAVE = 15 THEN '  ' ELSE 'Joinville' END AS VARCHAR(50)) AS BDCIDTERTRANS "
      "FROM OKA_EMP_TMOVENTGRF m ORDER BY m.BDCHAVE");
  TInconsistencias_KVT l(nullptr);
  m->ExecutaProcessoInconsistencia(&l);
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Items(0).FMensagem, "Lançamento GRF de entrada - chave '15': Cidade do participante não informada!");
}

TEST_F(ComplementoTransporte, ImportReviewOpensOnlyWithRows) {
  auto* m = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), false);
  m->Open();
  TComponent wTela(nullptr);

  m->ShowGridImportacao(&wTela, m, "TfrImportacaoGRF");
  EXPECT_TRUE(FPedidos.empty());
  ASSERT_EQ(FRespostas.Dialogos().size(), 1u);
  EXPECT_EQ(FRespostas.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  EXPECT_EQ(FRespostas.Dialogos()[0].FTipo, mtInformation);
  ASSERT_EQ(m->GetListaObj().size(), 2u);

  Executa("INSERT INTO OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE) VALUES (1, 15)");
  m->Open();
  m->ShowGridImportacao(&wTela, m, "TfrImportacaoGRF");
  ASSERT_EQ(FPedidos.size(), 1u);
  EXPECT_EQ(FPedidos[0].FNomeClasse, "TfrImportacaoGRF");
  EXPECT_EQ(FPedidos[0].FSender, &wTela);
  EXPECT_EQ(FPedidos[0].FObjetos, (std::vector<TObjetoTela>{TObjetoTela(m), TObjetoTela(m)}));
  EXPECT_EQ(FRespostas.Dialogos().size(), 1u);
}

TEST_F(ComplementoTransporte, InicializaDropsTheScreenButKeepsTheEntrysParticipant) {
  auto* m = TOKA_EMP_TMOVENTGRFMGR::CreateMgr(FDono.get(), true);
  TTelaGRF t;
  t.Liga(*m);
  m->SetCodTerceiroLancamento(45);
  Executa("INSERT INTO OKA_EMP_TMOVENTGRF (BDCODEMP, BDCHAVE) VALUES (1, 15)");
  m->Open();
  m->ShowGridImportacao(nullptr, m, "TfrImportacaoGRF");
  m->Inicializa();
  EXPECT_EQ(m->getCODEMPMGR(), nullptr);
  EXPECT_EQ(m->getCHAVEMGR(), nullptr);
  EXPECT_EQ(m->getCODTERSAIMGR(), nullptr);
  EXPECT_EQ(m->getCODTERENTMGR(), nullptr);
  EXPECT_EQ(m->getCODTERTRANSMGR(), nullptr);
  EXPECT_EQ(m->getMODFRETEMGR(), nullptr);
  EXPECT_EQ(m->getMODTRANSMGR(), nullptr);
  EXPECT_EQ(m->getPlaca1MGR(), nullptr);
  EXPECT_EQ(m->getPlaca2MGR(), nullptr);
  EXPECT_EQ(m->getPlaca3MGR(), nullptr);
  EXPECT_EQ(m->getUF1MGR(), nullptr);
  EXPECT_EQ(m->getUF2MGR(), nullptr);
  EXPECT_EQ(m->getUF3MGR(), nullptr);
  EXPECT_TRUE(m->GetListaObj().empty());
  EXPECT_EQ(m->GetCodTerceiroLancamento(), 45);
  // Without its screen the complement loads and saves nothing, and does not fail.
  m->CarregarDados();
  EXPECT_EQ(t.TerSai.Text(), "");
}

}  // namespace
