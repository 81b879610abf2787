#include "platform/kvt/Inconsistencias_KVT.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---------------------------------------------------------------------------------------------
// TListaPK

Variant TListaPK::Valor(std::string_view prCampo) const {
  for (const TCampoPK& wCampo : FCampos)
    if (SameText(wCampo.FCampo, prCampo)) return wCampo.FValor;
  return Variant();
}

std::string TListaPK::Texto() const {
  std::string wTexto;
  for (const TCampoPK& wCampo : FCampos) {
    if (!wTexto.empty()) wTexto += ';';
    wTexto += wCampo.FCampo + '=' + wCampo.FValor.AsStringDef();
  }
  return wTexto;
}

bool TListaPK::operator==(const TListaPK& prOutra) const {
  if (FCampos.size() != prOutra.FCampos.size()) return false;
  for (size_t i = 0; i < FCampos.size(); ++i)
    if (!SameText(FCampos[i].FCampo, prOutra.FCampos[i].FCampo) || !(FCampos[i].FValor == prOutra.FCampos[i].FValor))
      return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// TItemInconsistencia

const nlohmann::json& TItemInconsistencia::JSON() const {
  static const nlohmann::json cVazio = nlohmann::json::object();
  return FJSON ? *FJSON : cVazio;
}

// ---------------------------------------------------------------------------------------------
// TInconsistencias_KVT

TInconsistencias_KVT::TInconsistencias_KVT(TComponent* prOwner) : TComponent(prOwner) {}

TInconsistencias_KVT::~TInconsistencias_KVT() = default;

void TInconsistencias_KVT::MarcaDescricaoNodo(int prDesde, const std::string& prDescricao) {
  for (int i = std::max(prDesde, 0); i < Count(); ++i)
    if (!FItens[i].FListaPK.IsEmpty() && FItens[i].FDescricaoNodo.empty()) FItens[i].FDescricaoNodo = prDescricao;
}

void TInconsistencias_KVT::Adiciona(TItemInconsistencia&& prItem, const nlohmann::json* prJSON) {
  switch (prItem.FTipo) {
    case tiAtencao: ++FQtdAtencao; break;
    case tiErro: ++FQtdErros; break;
    case tiInformativo: ++FQtdInformativo; break;
    case tiErroContabil: ++FQtdErrosContabeis; break;
  }
  if (FLimite > 0 && Count() >= FLimite) {
    ++FDescartadas;
    return;
  }
  if (prJSON && !prJSON->is_null()) prItem.FJSON = std::make_shared<const nlohmann::json>(*prJSON);
  FItens.push_back(std::move(prItem));
}

namespace {

TItemInconsistencia NovoItem(TTipoInconsistencia prTipo, const std::string& prMensagem, bool prFlag,
                             TCategoriaInconsistencia prCategoria, const std::string& prChaveDocumento) {
  TItemInconsistencia wItem;
  wItem.FTipo = prTipo;
  wItem.FMensagem = prMensagem;
  wItem.FFlag = prFlag;
  wItem.FCategoria = prCategoria;
  wItem.FChaveDocumento = prChaveDocumento;
  return wItem;
}

void PoeChave(TItemInconsistencia& prItem, const TListaPK* prListaPK) {
  if (!prListaPK) return;
  prItem.FListaPK = *prListaPK;
  prItem.FChave = prListaPK->Texto();
}

}  // namespace

void TInconsistencias_KVT::Add_Atencao(const std::string& prMensagem, bool prFlag, const std::string& prChave,
                                       TCategoriaInconsistencia prCategoria, const nlohmann::json* prJSON,
                                       const std::string& prChaveDocumento) {
  TItemInconsistencia wItem = NovoItem(tiAtencao, prMensagem, prFlag, prCategoria, prChaveDocumento);
  wItem.FChave = prChave;
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_Atencao(const std::string& prMensagem, bool prFlag, const TListaPK* prListaPK,
                                       TCategoriaInconsistencia prCategoria, const nlohmann::json* prJSON,
                                       const std::string& prChaveDocumento) {
  TItemInconsistencia wItem = NovoItem(tiAtencao, prMensagem, prFlag, prCategoria, prChaveDocumento);
  PoeChave(wItem, prListaPK);
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_Recusa(const std::string& prMensagem, const TListaPK* prListaPK,
                                      const nlohmann::json* prJSON) {
  TItemInconsistencia wItem = NovoItem(tiAtencao, prMensagem, false, ciNenhum, "");
  PoeChave(wItem, prListaPK);
  wItem.FRecusa = true;
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_ErroRecusa(const std::string& prMensagem, const TListaPK* prListaPK,
                                          const nlohmann::json* prJSON) {
  TItemInconsistencia wItem = NovoItem(tiErro, prMensagem, false, ciNenhum, "");
  PoeChave(wItem, prListaPK);
  wItem.FRecusa = true;
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_Erro(const std::string& prMensagem, bool prFlag, const std::string& prChave,
                                    TCategoriaInconsistencia prCategoria, const nlohmann::json* prJSON,
                                    const std::string& prChaveDocumento) {
  TItemInconsistencia wItem = NovoItem(tiErro, prMensagem, prFlag, prCategoria, prChaveDocumento);
  wItem.FChave = prChave;
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_Erro(const std::string& prMensagem, bool prFlag, const TListaPK* prListaPK,
                                    TCategoriaInconsistencia prCategoria, const nlohmann::json* prJSON,
                                    const std::string& prChaveDocumento) {
  TItemInconsistencia wItem = NovoItem(tiErro, prMensagem, prFlag, prCategoria, prChaveDocumento);
  PoeChave(wItem, prListaPK);
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_Informativo(const std::string& prMensagem, const std::string& prTitulo, bool prFlag,
                                           const TListaPK* prListaPK, TCategoriaInconsistencia prCategoria,
                                           const nlohmann::json* prJSON) {
  TItemInconsistencia wItem = NovoItem(tiInformativo, prMensagem, prFlag, prCategoria, "");
  wItem.FTitulo = prTitulo;
  PoeChave(wItem, prListaPK);
  Adiciona(std::move(wItem), prJSON);
}

void TInconsistencias_KVT::Add_Informativo(const std::string& prMensagem, bool prFlag, const TListaPK* prListaPK,
                                           TCategoriaInconsistencia prCategoria, const nlohmann::json* prJSON) {
  Add_Informativo(prMensagem, std::string(), prFlag, prListaPK, prCategoria, prJSON);
}

void TInconsistencias_KVT::Add_Erro_Contabil(const std::string& prMensagem, int prCodPlano,
                                             const std::string& prClassificacao) {
  TItemInconsistencia wItem = NovoItem(tiErroContabil, prMensagem, false, ciNenhum, "");
  wItem.FCodPlano = prCodPlano;
  wItem.FClassificacao = prClassificacao;
  Adiciona(std::move(wItem), nullptr);
}

void TInconsistencias_KVT::SubstituiTextoMensagens(const std::string& prDe, const std::string& prPara) {
  if (prDe.empty()) return;
  for (auto& wItem : FItens) {
    std::string& m = wItem.FMensagem;
    for (size_t p = m.find(prDe); p != std::string::npos; p = m.find(prDe, p + prPara.size())) m.replace(p, prDe.size(), prPara);
  }
}

const TItemInconsistencia& TInconsistencias_KVT::Items(int prIndex) const {
  if (prIndex < 0 || prIndex >= Count())
    throw Exception("Índice de inconsistência fora do intervalo (" + std::to_string(prIndex) + ")");
  return FItens[static_cast<size_t>(prIndex)];
}

void TInconsistencias_KVT::Clear() {
  FItens.clear();
  FDescartadas = 0;
  FQtdErros = FQtdErrosContabeis = FQtdAtencao = FQtdInformativo = 0;
}

std::vector<TItemInconsistencia> TInconsistencias_KVT::RetiraDesde(int prDesde) {
  std::vector<TItemInconsistencia> w;
  if (prDesde < 0) prDesde = 0;
  if (prDesde >= Count()) return w;
  w.assign(std::make_move_iterator(FItens.begin() + prDesde), std::make_move_iterator(FItens.end()));
  FItens.resize(static_cast<size_t>(prDesde));
  for (const TItemInconsistencia& i : w) {
    switch (i.FTipo) {
      case tiAtencao: --FQtdAtencao; break;
      case tiErro: --FQtdErros; break;
      case tiInformativo: --FQtdInformativo; break;
      case tiErroContabil: --FQtdErrosContabeis; break;
    }
  }
  return w;
}

std::vector<std::string> TInconsistencias_KVT::LinhasExibicao() const {
  std::vector<std::string> wLinhas;
  wLinhas.reserve(FItens.size() + 1);
  for (const TItemInconsistencia& wItem : FItens) {
    std::string wLinha;
    switch (wItem.FTipo) {
      case tiAtencao: wLinha = "Atenção: "; break;
      case tiErro: wLinha = "Erro: "; break;
      case tiInformativo: wLinha = "Informativo: "; break;
      case tiErroContabil: wLinha = "Erro contábil: "; break;
    }
    if (!wItem.FTitulo.empty()) wLinha += TAmbiente::TrocaNomeSistema(wItem.FTitulo) + " - ";
    wLinha += TAmbiente::TrocaNomeSistema(wItem.FMensagem);
    wLinhas.push_back(std::move(wLinha));
  }
  if (GetCortada())
    wLinhas.push_back("Lista limitada a " + std::to_string(FLimite) + " inconsistências: " +
                      std::to_string(FDescartadas) + " não foram mostradas.");
  return wLinhas;
}

void TInconsistencias_KVT::Execute() { Execute(false, true, true, true, std::string()); }

void TInconsistencias_KVT::Execute(bool, bool, bool, bool, const std::string& prTitulo) {
  if (FItens.empty() && !GetCortada()) return;
  GetRespondedorDialogo().MostraInconsistencias(*this, TAmbiente::TrocaNomeSistema(prTitulo));
}

}  // namespace escrita
