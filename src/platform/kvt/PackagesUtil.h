#pragma once
// Host screens opened by class name. There is no screen here: the host registers a handler per
// screen class it can serve (the command line serves a few, tests record what was asked). A screen
// without a handler raises: EInformativo in unattended runs, Exception otherwise; the message
// names the screen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TComponent;
class TObject;

// One object handed to a screen: a component (manager, control, list ...) or another object.
struct TObjetoTela {
  TObjetoTela(TComponent* prComponente) : FComponente(prComponente) {}
  TObjetoTela(TObject* prObjeto) : FObjeto(prObjeto) {}
  // A whole number handed to a screen (a company code, an entry key).
  static TObjetoTela Inteiro(long long prValor) {
    TObjetoTela w(static_cast<TObject*>(nullptr));
    w.FInteiro = prValor;
    w.FEhInteiro = true;
    return w;
  }
  TComponent* FComponente = nullptr;
  TObject* FObjeto = nullptr;
  long long FInteiro = 0;
  bool FEhInteiro = false;
  bool operator==(const TObjetoTela&) const = default;
};

using TAoFecharTela = std::function<void()>;

// What a caller asked of a screen.
struct TPedidoTela {
  std::string FNomeClasse;
  TComponent* FSender = nullptr;
  std::vector<TObjetoTela> FObjetos;
  std::vector<TComponent*> FListaDAO;  // CarregaFormParamsObjListaDAO: the data-access objects
  TComponent* FDataSet = nullptr;      // CarregaFormParamsObjListaDAO: the dataset
  TAoFecharTela FCallback;
  int FOpcao = 0;
  std::string FCampoChave;  // CarregaFormParams: the column a consultation returns
};

using TManipuladorTela = std::function<void(const TPedidoTela& prPedido)>;

class TPackagesUtil {
public:
  // Opens the screen registered under prNomeClasse (case-insensitive) with the objects (the
  // manager first among them, as the callers pass it).
  static void CarregaFormParamsObj(const std::string& prNomeClasse, TComponent* prSender,
                                   const std::vector<TObjetoTela>& prObjetos, TAoFecharTela prCallback = nullptr,
                                   int prOpcao = 0);
  // The same with the data-access objects of a review and the dataset of the first of them.
  static void CarregaFormParamsObjListaDAO(const std::string& prNomeClasse, TComponent* prSender,
                                           const std::vector<TComponent*>& prListaDAO,
                                           const std::vector<TObjetoTela>& prObjetos, TComponent* prDataSet,
                                           TAoFecharTela prCallback = nullptr, int prOpcao = 0);

  // Registry of the screens the host serves (a new handler replaces the one of the same name).
  static void RegistraTela(std::string_view prNomeClasse, TManipuladorTela prManipulador);
  static void RemoveTela(std::string_view prNomeClasse);
  static bool TelaRegistrada(std::string_view prNomeClasse);
  static void RemoveTodasTelas();
};

// The framework's package loader: opens a screen by class name with the calling control as the
// only object (the screen is the host's; the loader is made and freed around each opening).
class TPackages_Padrao_KVT : public TComponent {
  KVT_CLASS(TPackages_Padrao_KVT, TComponent)
  using TComponent::TComponent;

  void CarregaForm(const std::string& prNomeClasse, TComponent* prSender);
  // The same, asking a consultation screen to return column prCampoChave.
  void CarregaFormParams(const std::string& prNomeClasse, const std::string& prCampoChave, TComponent* prSender);
};

}  // namespace escrita
