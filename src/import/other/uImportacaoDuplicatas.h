#pragma once
// TImportacaoDuplicatas: the import facade of the installment files. It holds, on a hidden frame of
// its own, the two selectors the installment manager reads (account kind: "1 - Código" or "2 -
// Apelido", by code at start; entry kind: all kinds), and hands the manager the two settings of the
// company's plan of inconsistency actions that concern installments (replace stored installments
// and payments of the same key; match participants by CNPJ/CPF alone), read once per facade.

#include <memory>

#include "import/framework/uImportacaoPadraoYK.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComboBox_Padrao_KVT;
class TFrame;
class TImportacaoDuplicatasMGR;

class TImportacaoDuplicatas : public TImportacaoPadraoYK {
  KVT_CLASS(TImportacaoDuplicatas, TImportacaoPadraoYK)

public:
  TImportacaoDuplicatas(TComponent* prOwner, bool prPulvoKVT = false, bool prTrovo = false,
                        bool prChamarTreeview = true, int prTipoProcesso = 0);
  static TImportacaoDuplicatas* CreateImportacao(TComponent* prOwner, TTipoDocumentoXML prTipo, bool prPulvoKVT,
                                                 bool prTrovo, bool prChamarTreeview, int prTipoProcesso);
  ~TImportacaoDuplicatas() override;

  void SetDadosEspecificos() override;

  // The period of the run (the plan's month is the start's).
  void SetDataIni(TDateTime prData) { FDataIni = prData; }
  void SetDataFim(TDateTime prData) { FDataFim = prData; }
  TComboBox_Padrao_KVT* GetComboTipoLanc() const { return FComboTipoLanc; }
  TComboBox_Padrao_KVT* GetComboTipoConta() const { return FComboTipoConta; }
  TImportacaoDuplicatasMGR* GetImportacaoDup() const { return FImportacaoDup; }

private:
  TComponent* FFrame = nullptr;
  TImportacaoDuplicatasMGR* FImportacaoDup = nullptr;
  TComboBox_Padrao_KVT* FComboTipoLanc = nullptr;
  TComboBox_Padrao_KVT* FComboTipoConta = nullptr;
  // The plan's two settings, read once.
  bool FAcoesLidas = false;
  bool FSubstituiDuplicata = false;
  bool FNaoVerificaIEPart = false;
  TDateTime FDataIni, FDataFim;
};

}  // namespace escrita
