#include "export/federal/uExportacaoEventosReinfDBMGR.h"

#include <map>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uExportacaoEventosReinfDBMGR_ {

// "Entrando X" on creation, "Saindo X" when it goes.
struct TRastro {
  const char* FNome;
  explicit TRastro(const char* prNome) : FNome(prNome) { GravarLog(std::string("Entrando ") + prNome); }
  ~TRastro() { GravarLog(std::string("Saindo ") + FNome); }
};

// A selected company as the run reads it.
struct TEmpresaReinf {
  int Codigo = 0;
  std::string Nome;
  TDateTime Obrigatoria;  // 0: none
};

}  // namespace uExportacaoEventosReinfDBMGR_

using namespace uExportacaoEventosReinfDBMGR_;

TExportacaoEventosReinfMGR::~TExportacaoEventosReinfMGR() {
  TRastro r("Destroy");
  ClearEventos();
  SetFreeDadosR100Manual();
  SetInconsistencias_KVT(nullptr);
}

TExportacaoEventosReinfMGR* TExportacaoEventosReinfMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoEventosReinfMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacaoEventosReinfMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FListaDeEventos.clear();
  FIsTrovo = false;
  FEnvioSincrono = false;
  FLevarSemRetencao = false;
  FNaoLevarEntrada = false;
  FExcluirEmpresa = false;
  FTipoAmbiente = 0;
  FDadosR1000Manual.reset();
  return w;
}

void TExportacaoEventosReinfMGR::SetInconsistencias_KVT(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencias, prLista);
}

void TExportacaoEventosReinfMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencias) FInconsistencias = nullptr;
}

// ---- events and options

void TExportacaoEventosReinfMGR::AdicionarEvento(TTipoEventoReinf prTipo, const std::string& prDescricao) {
  TRastro r("AdicionarEvento");
  AdicionarEventoInternal(prTipo, prDescricao, false);
}

void TExportacaoEventosReinfMGR::AdicionarEventoInternal(TTipoEventoReinf prTipo, const std::string& prDescricao,
                                                         bool prGerandoAutomaticamente) {
  TRastro r("AdicionarEventoInternal");
  FListaDeEventos.push_back(std::make_unique<TEventoReinf>(prTipo, prDescricao, prGerandoAutomaticamente));
}

void TExportacaoEventosReinfMGR::ClearEventos() {
  TRastro r("ClearEventos");
  FListaDeEventos.clear();
}

void TExportacaoEventosReinfMGR::BeforeExecute() {
  TRastro r("BeforeExecute");
  for (size_t i = 0; i < FListaDeEventos.size(); ++i) {
    if (FListaDeEventos[i]->TipoEvento != terR1070) continue;
    std::unique_ptr<TEventoReinf> w = std::move(FListaDeEventos[i]);
    FListaDeEventos.erase(FListaDeEventos.begin() + static_cast<std::ptrdiff_t>(i));
    FListaDeEventos.push_back(std::move(w));
    return;
  }
}

void TExportacaoEventosReinfMGR::SetDadosR1000Manual(TDadosR1000Manual* prDados) {
  if (prDados == FDadosR1000Manual.get()) return;
  FDadosR1000Manual.reset(prDados);
}

void TExportacaoEventosReinfMGR::SetFreeDadosR100Manual() { FDadosR1000Manual.reset(); }

bool TExportacaoEventosReinfMGR::TemEvento(TTipoEventoReinf prTipo) const {
  for (const auto& e : FListaDeEventos)
    if (e->TipoEvento == prTipo) return true;
  return false;
}

void TExportacaoEventosReinfMGR::VerificaPendente(const TControleEventosReinf& prControle, TTipoEventoReinf prTipo,
                                                  const char* prDescricao) {
  TRastro r(prTipo == terR1050 ? "AdicionarEnvioR1050" : "AdicionarEnvioR1070");
  const int wPendentes = prTipo == terR1050 ? prControle.QtdR1050AEnviar() : prControle.QtdR1070AEnviar();
  if (wPendentes > 0 && !TemEvento(prTipo)) AdicionarEventoInternal(prTipo, prDescricao, true);
}

// ---- companies and months

bool TExportacaoEventosReinfMGR::IsEmpresaValida(int prCodigo, TDateTime prReferencia) {
  TRastro r("IsEmpresaValida");
  TTextoSQL w("select BDDATAOBRIGREINF from TEMPRESAS where bdcodemp = ");
  w << prCodigo;
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  if (v.IsNull()) return false;
  if (prReferencia.IsEmpty()) return true;
  return prReferencia >= StartOfTheMonth(v.AsDateTime());
}

int TExportacaoEventosReinfMGR::MesesPeriodo() const {
  if (!GetDataIni() || !GetDataFim()) return 0;
  const TDateTime a = GetDataIni()->GetData(), b = GetDataFim()->GetData();
  return (YearOf(b) - YearOf(a)) * 12 + MonthOf(b) - MonthOf(a) + 1;
}

void TExportacaoEventosReinfMGR::Execute() {
  TRastro wRastro("Execute");
  // The controller and the event list go whatever ends the run.
  std::unique_ptr<TControleEventosReinf> wControleEventos;
  struct TFim {
    TExportacaoEventosReinfMGR* D;
    std::unique_ptr<TControleEventosReinf>& C;
    ~TFim() {
      GravarLog("Finally");
      D->ClearEventos();
      GravarLog("FreeAndNil(wControleEventos)");
      C.reset();
    }
  } wLimpeza{this, wControleEventos};

  if (!FFabricaControle) throw Exception("Controle de eventos da EFD-Reinf não configurado.");
  wControleEventos.reset(FFabricaControle(this));
  TControleEventosReinf& c = *wControleEventos;
  c.SetInconsistencias_KVT(FInconsistencias);
  GravarLog("if (FListaDeEventos.Count = 0) and (not ExcluirEmpresa) and (not Assigned(FDadosR1000Manual))");
  if (FListaDeEventos.empty() && !FExcluirEmpresa && !FDadosR1000Manual) {
    MessageDlgKVT("Nenhum evento selecionado!", mtInformation, {mbOK}, 0);
    return;
  }
  c.SetDadosR1000Manual(FDadosR1000Manual.get());
  BeforeExecute();

  // The selected companies, in the selection's order, with their obligation date.
  std::vector<TEmpresaReinf> wEmpresas;
  if (FCodEmp) {
    const std::vector<int> wCodigos = FCodEmp->GetListaSelecionados();
    if (!wCodigos.empty()) {
      TTextoSQL w("select BDCODEMP, BDNOMEMP, BDDATAOBRIGREINF from TEMPRESAS where ");
      w << FCodEmp->GetSQLMultiSelectString("BDCODEMP");
      std::map<int, TEmpresaReinf> wLidas;
      for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(w.Texto())) {
        TEmpresaReinf e;
        e.Codigo = static_cast<int>(l[0].AsInt64Def());
        e.Nome = l[1].AsStringDef();
        if (!l[2].IsNull()) e.Obrigatoria = l[2].AsDateTime();
        wLidas[e.Codigo] = e;
      }
      for (int wCod : wCodigos)
        if (auto it = wLidas.find(wCod); it != wLidas.end()) wEmpresas.push_back(it->second);
    }
  }

  const TDateTime wIni = GetDataIni() ? GetDataIni()->GetData() : TDateTime();
  std::unique_ptr<TfrStatusProcesso> wBarraDeProgresso;
  if (!FIsTrovo) {
    wBarraDeProgresso.reset(TfrStatusProcesso::createStatusProcess(nullptr, 7, 1));
    wBarraDeProgresso->SetVisibleSecondaryProgressBar(true);
    wBarraDeProgresso->SetVisibleThirdProgressBar(true);
    wBarraDeProgresso->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size()));
    wBarraDeProgresso->setSecondaryMaxProgress(MesesPeriodo());
    wBarraDeProgresso->setThirdMaxProgress(static_cast<int>(FListaDeEventos.size()));
    wBarraDeProgresso->setPrimaryStatusProgress(0);
    wBarraDeProgresso->setSecondaryStatusProgress(0);
    wBarraDeProgresso->setThirdStatusProgress(0);
  }
  struct TFimBarra {
    TfrStatusProcesso* B;
    ~TFimBarra() {
      if (B) B->Finalize();
    }
  } wFimBarra{wBarraDeProgresso.get()};
  auto Interrompida = [&]() { return wBarraDeProgresso && (wBarraDeProgresso->getCancel() || wBarraDeProgresso->getFinalized()); };

  c.SetTipoAmbiente(FTipoAmbiente);
  c.SetEnvioSincrono(FEnvioSincrono);
  c.SetLevarSemRetencao(FLevarSemRetencao);
  c.SetNaoLevarEntrada(FNaoLevarEntrada);
  c.SetExecute(false);

  // Months step by reference: the start date's month to the end date's, whatever their days.
  const int wMeses = MesesPeriodo();
  GravarLog("while not (CodEmp.DaoSelect.EOF) and (not wBarraDeProgresso.Finalized)");
  for (size_t i = 0; i < wEmpresas.size() && !Interrompida(); ++i) {
    const TEmpresaReinf& e = wEmpresas[i];
    struct TProxima {
      TfrStatusProcesso* B;
      ~TProxima() {
        if (B) B->setPrimaryStatusProgress(B->getPrimaryStatusProgress() + 1);
      }
    } wProxima{wBarraDeProgresso.get()};
    if (wBarraDeProgresso) {
      wBarraDeProgresso->ProcessMessages();
      wBarraDeProgresso->setPrimaryStatusLabel(IntToStr(e.Codigo) + " - " + e.Nome);
    }
    GravarLog("if ((TipoAmbiente = 2) and (not BDDATAOBRIGREINF.IsNull)) or (IsEmpresaValida and (BDDATAOBRIGREINF <> 201601))");
    const bool wParticipa = (FTipoAmbiente == 2 && !e.Obrigatoria.IsEmpty()) ||
                            (IsEmpresaValida(e.Codigo, wIni) && DateToRef(e.Obrigatoria) != 201601);
    if (!wParticipa) {
      if (FInconsistencias)
        FInconsistencias->Add_Atencao("Empresa " + IntToStr(e.Codigo) +
                                      " não possui data de obrigatoriedade informada ou não está dentro do período de "
                                      "entrega.");
      continue;
    }
    c.SetCodigoEmpresa(e.Codigo);
    GravarLog("Inicio while (wReferencia <= DataFim.GetData) and (not wBarraDeProgresso.Finalized)");
    for (int m = 0; m < wMeses && !Interrompida(); ++m) {
      const TDateTime wReferencia = IncMonth(StartOfTheMonth(wIni), m);
      c.SetReferencia(wReferencia);
      if (wBarraDeProgresso) {
        wBarraDeProgresso->ProcessMessages();
        wBarraDeProgresso->setSecondaryStatusLabel(FormatDateTime("mm/yyyy", wReferencia));
      }
      if (FExcluirEmpresa) {
        GravarLog("wControleEventos.ExcluirEmpresa");
        c.ExcluirEmpresa();
      } else {
        GravarLog("wControleEventos.IntegrarEmpresa");
        c.IntegrarEmpresa();
        // The list may grow by the automatic events while it is walked.
        for (size_t wEvento = 0; wEvento < FListaDeEventos.size(); ++wEvento) {
          GravarLog("while - wControleEventos.AdicionarEvento(FListaDeEventos[wEvento])");
          const TEventoReinf& ev = *FListaDeEventos[wEvento];
          const std::string wDescricao = ev.DescricaoEvento;
          c.AdicionarEvento(ev);
          VerificaPendente(c, terR1050, "R1050 - Tabela de entidades ligadas");
          VerificaPendente(c, terR1070, "R1070 - Processos administrativos");
          if (wBarraDeProgresso) {
            wBarraDeProgresso->setThirdStatusLabel(wDescricao);
            wBarraDeProgresso->setThirdStatusProgress(wBarraDeProgresso->getThirdStatusProgress() + 1);
          }
        }
      }
      if (wBarraDeProgresso) wBarraDeProgresso->setSecondaryStatusProgress(wBarraDeProgresso->getSecondaryStatusProgress() + 1);
    }
  }
  c.GerarEventos();
}

}  // namespace escrita
