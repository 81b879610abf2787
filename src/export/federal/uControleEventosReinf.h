#pragma once
// The EFD-Reinf event controller as the event driver sees it: the kinds of event (their ordinals are
// the event kinds stored in OKA_REINF_EVT.BDCODTIPO), one requested event, the taxpayer data typed
// by the user, and the controller that receives companies, months and events and generates them.
// Building, signing and sending the events is the controller's own work; this unit fixes only what
// it is handed and the two pending counts it answers.

#include <functional>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;

enum TTipoEventoReinf : int {
  terNenhum = 0,
  terR1000 = 1,
  terR1070 = 2,
  terR2010 = 3,
  terR2020 = 4,
  terR2030 = 5,
  terR2040 = 6,
  terR2050 = 7,
  terR2060 = 8,
  terR2070 = 9,
  terR2098 = 10,
  terR2099 = 11,
  terR3010 = 12,
  terR9001 = 13,
  terR9000 = 14,
  terR9011 = 15,
  terR2055 = 16,
  terR4010 = 17,
  terR4020 = 18,
  terR4080 = 19,
  terR4099 = 20,
  terR9005 = 21,
  terR9015 = 22,
  terR4040 = 23,
  terR1050 = 24,
};

// The event's name as the layout writes it ("R-2010"); "" for terNenhum or an unknown value.
std::string NomeEventoReinf(TTipoEventoReinf prTipo);

// One requested event: its kind, the text shown while it is handled, and whether the driver added it
// (not chosen by the user).
class TEventoReinf {
public:
  TEventoReinf(TTipoEventoReinf prTipo, std::string prDescricao, bool prAutomatico)
      : TipoEvento(prTipo), DescricaoEvento(std::move(prDescricao)), GerandoAutomaticamente(prAutomatico) {}
  TTipoEventoReinf TipoEvento;
  std::string DescricaoEvento;
  bool GerandoAutomaticamente;
};

enum TTipoEnvioEvento : int { teeInclusao, teeAlteracao, teeExclusao };

// The R-1000 (taxpayer information) data typed by the user: the kind of sending and the validity
// periods (references YYYYMM; 0 not given).
class TDadosR1000Manual {
public:
  TTipoEnvioEvento TipoEnvio = teeInclusao;
  int IdePeriodo_IniValid = 0;
  int IdePeriodo_FimValid = 0;
  int NovaValidade_IniValid = 0;
  int NovaValidade_FimValid = 0;
};

// The controller the driver feeds: it keeps everything it is handed until GerarEventos, reports its
// problems into the list it was handed, and answers how many R-1050 and R-1070 records it still has
// to send.
class TControleEventosReinf : public TComponent {
  KVT_CLASS(TControleEventosReinf, TComponent)

public:
  using TComponent::TComponent;

  virtual void SetInconsistencias_KVT(TInconsistencias_KVT* prLista) = 0;
  // The R-1000 data typed by the user (nullptr: none); still owned by the driver.
  virtual void SetDadosR1000Manual(const TDadosR1000Manual* prDados) = 0;
  virtual void SetTipoAmbiente(int prAmbiente) = 0;
  virtual void SetEnvioSincrono(bool prValor) = 0;
  virtual void SetLevarSemRetencao(bool prValor) = 0;
  virtual void SetNaoLevarEntrada(bool prValor) = 0;
  virtual void SetExecute(bool prValor) = 0;
  virtual void SetCodigoEmpresa(int prCodigo) = 0;
  virtual void SetReferencia(TDateTime prReferencia) = 0;
  virtual void ExcluirEmpresa() = 0;
  virtual void IntegrarEmpresa() = 0;
  // The event is copied: the driver keeps and frees its own.
  virtual void AdicionarEvento(const TEventoReinf& prEvento) = 0;
  virtual void GerarEventos() = 0;
  // Counts of the R-1050 (linked entities) and R-1070 (administrative processes) records still to send.
  virtual int QtdR1050AEnviar() const = 0;
  virtual int QtdR1070AEnviar() const = 0;
};

// Makes the controller of a run, owned by prOwner (the driver).
using TFabricaControleEventosReinf = std::function<TControleEventosReinf*(TComponent* prOwner)>;

// The trace of the Reinf driver: every line goes to the writer set (none by default).
using TGravadorLogReinf = std::function<void(const std::string&)>;
TGravadorLogReinf SetGravadorLogReinf(TGravadorLogReinf prGravador);
void GravarLog(const std::string& prLinha);

}  // namespace escrita
