#pragma once
// The framework's reader of the on-line account configuration, as the account lists of the
// code-search edit use it: the reference month and the on-line plan it reads, the on-line item of
// a configuration form and the classification of a nature of operation under that item.
//
// The items of the configuration forms and the classifications of natures per item live in the
// accounting product's tables, which this module does not hold: a reader without them answers no
// item (0) and no classification (""), and the account lists then add no restriction.

#include <functional>
#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TCONF_CONTAS_ONLINEMGR : public TComponent {
  KVT_CLASS(TCONF_CONTAS_ONLINEMGR, TComponent)

public:
  explicit TCONF_CONTAS_ONLINEMGR(TComponent* prOwner) : TComponent(prOwner) {}

  void SetCompetencia(int prReferencia) { FCompetencia = prReferencia; }
  int GetCompetencia() const { return FCompetencia; }
  // The on-line plan whose configuration is read.
  void SetCodPlanoOnline(int prPlano) { FPlanoOnline = prPlano; }
  int GetCodPlanoOnline() const { return FPlanoOnline; }

  // The on-line item of a configuration form ("NATVLAN", "NATPLAN", "NATOLAN").
  int GetCodITEMCONFIGONLINE(const std::string& prFormulario) const {
    return FItemDoFormulario ? FItemDoFormulario(prFormulario) : 0;
  }
  // The classification segment of a nature of operation (its classification) under an item.
  std::string getClassificacaoNatureza(int prItem, const std::string& prClassificacao) const {
    return FClassificacaoNatureza ? FClassificacaoNatureza(prItem, prClassificacao) : std::string();
  }

  // Where the answers come from (the host installs the accounting product's readers).
  static inline std::function<int(const std::string&)> FItemDoFormulario;
  static inline std::function<std::string(int, const std::string&)> FClassificacaoNatureza;

private:
  int FCompetencia = 0;
  int FPlanoOnline = 0;
};

}  // namespace escrita
