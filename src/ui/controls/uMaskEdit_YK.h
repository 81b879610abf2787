#pragma once
// Mask edit of the module: the mask is chosen by TTypeMask_YK (product tax situation, paper import
// declaration number, the access keys of NF-e, CT-e and NF3e, the GIA-MG infraction notice).
// Managers read its text with the literals (Text) and without them (GetTextSemMask).

#include "core/uYKTypes.h"
#include "platform/vcl/Mask.h"

namespace escrita {

class TMaskEdit_YK : public TMaskEdit {
  KVT_CLASS(TMaskEdit_YK, TMaskEdit)

public:
  explicit TMaskEdit_YK(TComponent* prOwner) : TMaskEdit(prOwner) {}

  TTypeMask_YK TipoMascara() const { return FTipoMascara; }
  // Applies the type's mask and maximum length (none: the mask is left as it is).
  void SetTipoMascara(TTypeMask_YK prTipo) {
    FTipoMascara = prTipo;
    switch (prTipo) {
      case tmSituacaoTributariaProd:
        SetEditMask("9/99;1; ");
        SetMaxLength(4);
        break;
      case tmNum_DI_DIFPapel:
        SetEditMask("99/9999999-9;1; ");
        SetMaxLength(10);
        break;
      case tmChaveNFe:
      case tmChaveCTe:
      case tmChaveNF3e:
        SetEditMask(">99-9999-aa.aaa.aaa/aaaa-99-99-999-999.999.999-999.999.999-9;1; ");
        SetMaxLength(prTipo == tmChaveNFe ? 64 : 54);
        break;
      case tmAutoInfracaoOco95GIAMG:
        SetEditMask("99.999999999.9; ");
        SetMaxLength(16);
        break;
      default:
        break;
    }
  }

private:
  TTypeMask_YK FTipoMascara = tm_Nenhum_Mask_YK;
};

}  // namespace escrita
