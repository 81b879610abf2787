// The EFD-Reinf event driver against a controller that records what it is handed: the order of the
// events in each month, the automatic R-1050/R-1070 events, the company filter by obligation date,
// the months of the period and the run without events.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/federal/uExportacaoEventosReinfDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ExportacaoEventosReinfTest_ {

// Records every call as a line; answers the pending counts it was told.
class TControleReinfGravador : public TControleEventosReinf {
  KVT_CLASS(TControleReinfGravador, TControleEventosReinf)

public:
  TControleReinfGravador(TComponent* prOwner, std::vector<std::string>& prLinhas, int prR1050, int prR1070)
      : TControleEventosReinf(prOwner), L(prLinhas), FR1050(prR1050), FR1070(prR1070) {}
  ~TControleReinfGravador() override { L.push_back("free"); }
  void SetInconsistencias_KVT(TInconsistencias_KVT*) override {}
  void SetDadosR1000Manual(const TDadosR1000Manual* d) override { L.push_back(d ? "r1000" : "sem r1000"); }
  void SetTipoAmbiente(int a) override { L.push_back("ambiente " + std::to_string(a)); }
  void SetEnvioSincrono(bool) override {}
  void SetLevarSemRetencao(bool) override {}
  void SetNaoLevarEntrada(bool) override {}
  void SetExecute(bool) override {}
  void SetCodigoEmpresa(int c) override { L.push_back("empresa " + std::to_string(c)); }
  void SetReferencia(TDateTime r) override { L.push_back("mes " + FormatDateTime("yyyymm", r)); }
  void ExcluirEmpresa() override { L.push_back("excluir"); }
  void IntegrarEmpresa() override {}
  void AdicionarEvento(const TEventoReinf& e) override {
    L.push_back(NomeEventoReinf(e.TipoEvento) + (e.GerandoAutomaticamente ? " auto" : ""));
    if (Descricoes) Descricoes->push_back(e.DescricaoEvento);
  }
  std::vector<std::string>* Descricoes = nullptr;  // the captions as handed, in order
  void GerarEventos() override { L.push_back("gerar"); }
  int QtdR1050AEnviar() const override { return FR1050; }
  int QtdR1070AEnviar() const override { return FR1070; }

private:
  std::vector<std::string>& L;
  int FR1050, FR1070;
};

struct TDialogosGravados : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosGravados() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosGravados() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoEventosReinf : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FTela{nullptr};
  TExportacaoEventosReinfMGR* D = nullptr;
  std::vector<std::string> Descricoes;
  TInconsistencias_KVT* FLista = nullptr;
  TEdit_Codigo_Search_KVT* FEmp = nullptr;
  TEdit_Date_Padrao_KVT* FIni = nullptr;
  TEdit_Date_Padrao_KVT* FFim = nullptr;
  std::vector<std::string> L;
  int R1050 = 0, R1070 = 0;

  // A company with its Reinf obligation date (empty: none).
  void Empresa(int prCod, const std::string& prObrigacao) {
    FBanco.Conexao().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDDATAOBRIGREINF) values (" +
                             std::to_string(prCod) + ", 'Empresa " + std::to_string(prCod) + "', " +
                             (prObrigacao.empty() ? "null" : "'" + prObrigacao + "'") + ")");
  }
  void SetUp() override {
    Empresa(1, "2018-05-01");
    FEmp = new TEdit_Codigo_Search_KVT(&FTela);
    FEmp->SetMultiplaSelecao(true);
    FEmp->SetSelecionados({1});
    FIni = new TEdit_Date_Padrao_KVT(&FTela);
    FFim = new TEdit_Date_Padrao_KVT(&FTela);
    Periodo(EncodeDate(2019, 1, 1), EncodeDate(2019, 2, 28));
    FLista = new TInconsistencias_KVT(&FTela);
    D = TExportacaoEventosReinfMGR::CreateMgr(&FTela);
    D->SetCodEmp(FEmp);
    D->SetDataIni(FIni);
    D->SetDataFim(FFim);
    D->SetInconsistencias_KVT(FLista);
    D->SetFabricaControle([this](TComponent* o) {
      auto* c = new TControleReinfGravador(o, L, R1050, R1070);
      c->Descricoes = &Descricoes;
      return c;
    });
  }
  void Periodo(TDateTime a, TDateTime b) {
    FIni->SetData(a);
    FFim->SetData(b);
  }
  // The lines from the first company on (the options before it left out).
  std::vector<std::string> Entregues() const {
    std::vector<std::string> w;
    bool wEmpresa = false;
    for (const auto& l : L) {
      if (l.rfind("empresa ", 0) == 0) wEmpresa = true;
      if (wEmpresa) w.push_back(l);
    }
    return w;
  }
};

using V = std::vector<std::string>;

TEST_F(ExportacaoEventosReinf, UmR1070EscolhidoVaiDepoisDosOutrosEmCadaMes) {
  D->AdicionarEvento(terR2010, "R2010 - Serviços tomados");
  D->AdicionarEvento(terR1070, "R1070 - Processos administrativos");
  D->AdicionarEvento(terR2020, "R2020 - Serviços prestados");
  D->Execute();
  EXPECT_EQ(Entregues(), (V{"empresa 1", "mes 201901", "R-2010", "R-2020", "R-1070", "mes 201902", "R-2010", "R-2020",
                            "R-1070", "gerar", "free"}));
  EXPECT_TRUE(D->GetListaDeEventos().empty());
}

TEST_F(ExportacaoEventosReinf, SoOPrimeiroR1070VaiParaOFim) {
  D->AdicionarEvento(terR1070, "a");
  D->AdicionarEvento(terR2010, "b");
  D->AdicionarEvento(terR1070, "c");
  D->BeforeExecute();
  ASSERT_EQ(D->GetListaDeEventos().size(), 3u);
  EXPECT_EQ(D->GetListaDeEventos()[0]->DescricaoEvento, "b");
  EXPECT_EQ(D->GetListaDeEventos()[1]->DescricaoEvento, "c");
  EXPECT_EQ(D->GetListaDeEventos()[2]->DescricaoEvento, "a");
}

TEST_F(ExportacaoEventosReinf, PendentesAcrescentamUmEventoAutomaticoNoMesmoMesENosSeguintes) {
  R1070 = 2;
  D->AdicionarEvento(terR2010, "R2010");
  D->AdicionarEvento(terR2020, "R2020");
  D->Execute();
  EXPECT_EQ(Entregues(), (V{"empresa 1", "mes 201901", "R-2010", "R-2020", "R-1070 auto", "mes 201902", "R-2010",
                            "R-2020", "R-1070 auto", "gerar", "free"}));
  EXPECT_EQ(Descricoes, (V{"R2010", "R2020", "R1070 - Processos administrativos", "R2010", "R2020",
                           "R1070 - Processos administrativos"}));
}

TEST_F(ExportacaoEventosReinf, PendentesNaoRepetemOEventoJaEscolhido) {
  R1050 = 1;
  R1070 = 1;
  D->AdicionarEvento(terR1070, "R1070");
  D->AdicionarEvento(terR2010, "R2010");
  Periodo(EncodeDate(2019, 1, 1), EncodeDate(2019, 1, 31));
  D->Execute();
  EXPECT_EQ(Entregues(), (V{"empresa 1", "mes 201901", "R-2010", "R-1070", "R-1050 auto", "gerar", "free"}));
}

TEST_F(ExportacaoEventosReinf, DataDeObrigatoriedadeDecideQuemParticipa) {
  Empresa(2, "2019-03-15");
  Empresa(3, "2016-01-10");
  Empresa(4, "");
  FEmp->SetSelecionados({1, 2, 3, 4});
  struct TCaso {
    int Ambiente;
    TDateTime Inicio;
    V Empresas;
  } cCasos[] = {
      // Obligation 15/03/2019: part of a run from 01/03/2019, not of one from 01/02/2019; 201601 never
      // outside the test environment.
      {1, EncodeDate(2019, 2, 1), {"empresa 1"}},
      {1, EncodeDate(2019, 3, 1), {"empresa 1", "empresa 2"}},
      // The test environment takes any obligation date, even a later one or one of 201601.
      {2, EncodeDate(2019, 2, 1), {"empresa 1", "empresa 2", "empresa 3"}},
  };
  for (const TCaso& k : cCasos) {
    L.clear();
    FLista->Clear();
    D->SetTipoAmbiente(k.Ambiente);
    D->AdicionarEvento(terR2010, "R2010");
    Periodo(k.Inicio, k.Inicio);
    D->Execute();
    V wEmpresas;
    for (const auto& l : L)
      if (l.rfind("empresa ", 0) == 0) wEmpresas.push_back(l);
    EXPECT_EQ(wEmpresas, k.Empresas) << k.Ambiente << " " << DateToRef(k.Inicio);
    const size_t wRecusadas = 4 - k.Empresas.size();
    ASSERT_EQ(FLista->Count(), static_cast<int>(wRecusadas));
    EXPECT_NE(FLista->LinhasExibicao().back().find(
                  " não possui data de obrigatoriedade informada ou não está dentro do período de entrega."),
              std::string::npos);
  }
  EXPECT_NE(FLista->LinhasExibicao().back().find("Empresa 4"), std::string::npos);
}

TEST_F(ExportacaoEventosReinf, MesesAndamPorReferenciaQualquerQueSejaODia) {
  struct TCaso {
    TDateTime Ini, Fim;
    V Meses;
  } cCasos[] = {
      {EncodeDate(2019, 1, 15), EncodeDate(2019, 3, 10), {"mes 201901", "mes 201902", "mes 201903"}},
      {EncodeDate(2023, 11, 1), EncodeDate(2024, 2, 1), {"mes 202311", "mes 202312", "mes 202401", "mes 202402"}},
  };
  TSaidaStatusGravadora wSaida;
  TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  for (const TCaso& k : cCasos) {
    L.clear();
    Periodo(k.Ini, k.Fim);
    D->AdicionarEvento(terR2010, "R2010");
    D->Execute();
    V wMeses;
    for (const auto& l : L)
      if (l.rfind("mes ", 0) == 0) wMeses.push_back(l);
    EXPECT_EQ(wMeses, k.Meses);
    ASSERT_FALSE(wSaida.Estados().empty());
    EXPECT_EQ(wSaida.Estados().back().FMaximos[1], static_cast<int>(k.Meses.size()));
    EXPECT_EQ(wSaida.Estados().back().FPosicoes[1], static_cast<int>(k.Meses.size()));
  }
  TfrStatusProcesso::SetSaidaPadrao(wAnterior);
}

TEST_F(ExportacaoEventosReinf, SemEventoSemExclusaoESemR1000AvisaENadaEntrega) {
  TDialogosGravados wDialogos;
  D->Execute();
  EXPECT_EQ(wDialogos.Mensagens, V{"Nenhum evento selecionado!"});
  EXPECT_EQ(Entregues(), V{});
  EXPECT_EQ(L.back(), "free");
}

TEST_F(ExportacaoEventosReinf, ExclusaoSemEventosChamaExcluirPorEmpresaEMes) {
  TDialogosGravados wDialogos;
  D->SetExcluirEmpresa(true);
  D->Execute();
  EXPECT_TRUE(wDialogos.Mensagens.empty());
  EXPECT_EQ(Entregues(), (V{"empresa 1", "mes 201901", "excluir", "mes 201902", "excluir", "gerar", "free"}));
}

TEST_F(ExportacaoEventosReinf, DadosR1000FicamComODriverDepoisDaExecucao) {
  D->SetDadosR1000Manual(new TDadosR1000Manual());
  D->Execute();
  EXPECT_NE(std::find(L.begin(), L.end(), "r1000"), L.end());
  EXPECT_NE(D->GetDadosR1000Manual(), nullptr);
  D->SetFreeDadosR100Manual();
  EXPECT_EQ(D->GetDadosR1000Manual(), nullptr);
}

TEST_F(ExportacaoEventosReinf, UmaFalhaDoControleAindaEsvaziaALista) {
  struct TFalha : TControleReinfGravador {
    using TControleReinfGravador::TControleReinfGravador;
    void GerarEventos() override { throw Exception("falhou"); }
  };
  D->SetFabricaControle([this](TComponent* o) { return new TFalha(o, L, 0, 0); });
  D->AdicionarEvento(terR2010, "R2010");
  EXPECT_THROW(D->Execute(), Exception);
  EXPECT_TRUE(D->GetListaDeEventos().empty());
  EXPECT_EQ(L.back(), "free");
}

}  // namespace ExportacaoEventosReinfTest_
}  // namespace escrita
