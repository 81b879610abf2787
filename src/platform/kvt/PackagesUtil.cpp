#include "platform/kvt/PackagesUtil.h"

#include <map>
#include <mutex>

#include "platform/kvt/Ambiente.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

std::string Chave(std::string_view prNome) {
  std::string wChave(prNome);
  for (char& c : wChave)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return wChave;
}

std::mutex gMutexTelas;

std::map<std::string, TManipuladorTela>& Registro() {
  static std::map<std::string, TManipuladorTela> wRegistro;
  return wRegistro;
}

void Abre(const TPedidoTela& prPedido) {
  TManipuladorTela wManipulador;
  {
    std::lock_guard wLock(gMutexTelas);
    auto wIt = Registro().find(Chave(prPedido.FNomeClasse));
    if (wIt != Registro().end()) wManipulador = wIt->second;
  }
  if (!wManipulador) {
    const std::string wMensagem = "Tela não disponível nesta execução: " + prPedido.FNomeClasse;
    if (TAmbiente::GetDesassistido()) throw EInformativo(wMensagem);
    throw Exception(wMensagem);
  }
  // Called outside the lock: a screen may open another one.
  wManipulador(prPedido);
}

}  // namespace

void TPackagesUtil::CarregaFormParamsObj(const std::string& prNomeClasse, TComponent* prSender,
                                         const std::vector<TObjetoTela>& prObjetos, TAoFecharTela prCallback,
                                         int prOpcao) {
  TPedidoTela wPedido;
  wPedido.FNomeClasse = prNomeClasse;
  wPedido.FSender = prSender;
  wPedido.FObjetos = prObjetos;
  wPedido.FCallback = std::move(prCallback);
  wPedido.FOpcao = prOpcao;
  Abre(wPedido);
}

void TPackagesUtil::CarregaFormParamsObjListaDAO(const std::string& prNomeClasse, TComponent* prSender,
                                                 const std::vector<TComponent*>& prListaDAO,
                                                 const std::vector<TObjetoTela>& prObjetos, TComponent* prDataSet,
                                                 TAoFecharTela prCallback, int prOpcao) {
  TPedidoTela wPedido;
  wPedido.FNomeClasse = prNomeClasse;
  wPedido.FSender = prSender;
  wPedido.FObjetos = prObjetos;
  wPedido.FListaDAO = prListaDAO;
  wPedido.FDataSet = prDataSet;
  wPedido.FCallback = std::move(prCallback);
  wPedido.FOpcao = prOpcao;
  Abre(wPedido);
}

void TPackages_Padrao_KVT::CarregaForm(const std::string& prNomeClasse, TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj(prNomeClasse, prSender, {TObjetoTela(prSender)});
}

void TPackages_Padrao_KVT::CarregaFormParams(const std::string& prNomeClasse, const std::string& prCampoChave,
                                             TComponent* prSender) {
  TPedidoTela wPedido;
  wPedido.FNomeClasse = prNomeClasse;
  wPedido.FSender = prSender;
  wPedido.FObjetos = {TObjetoTela(prSender)};
  wPedido.FCampoChave = prCampoChave;
  Abre(wPedido);
}

void TPackagesUtil::RegistraTela(std::string_view prNomeClasse, TManipuladorTela prManipulador) {
  std::lock_guard wLock(gMutexTelas);
  Registro()[Chave(prNomeClasse)] = std::move(prManipulador);
}

void TPackagesUtil::RemoveTela(std::string_view prNomeClasse) {
  std::lock_guard wLock(gMutexTelas);
  Registro().erase(Chave(prNomeClasse));
}

bool TPackagesUtil::TelaRegistrada(std::string_view prNomeClasse) {
  std::lock_guard wLock(gMutexTelas);
  return Registro().count(Chave(prNomeClasse)) > 0;
}

void TPackagesUtil::RemoveTodasTelas() {
  std::lock_guard wLock(gMutexTelas);
  Registro().clear();
}

}  // namespace escrita
