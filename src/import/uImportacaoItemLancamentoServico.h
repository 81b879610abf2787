#pragma once
// The service item writer of imports: the item lines of imported service entries
// (OKA_EMP_TMOVSERITENS), one per company, key, nature and municipal activity, with their ISS,
// withheld IR, IBS/CBS, the exempt or other ISS, the action plans of lines without a service
// product and the automatic cost-centre plan.

#include <set>
#include <string>

#include "entries/items/uImportacaoItemLancamentoPadrao.h"

namespace escrita {

class TImportacaoItemLancamentoServico : public TImportacaoItemLancamentoPadrao {
  KVT_CLASS(TImportacaoItemLancamentoServico, TImportacaoItemLancamentoPadrao)

public:
  explicit TImportacaoItemLancamentoServico(TComponent* prOwner);

  void InicializaVariaveis() override;
  // Writes the record onto the line of its company, key, nature and activity and posts it; nothing
  // for a CT-e header (type 108) that existed before the import and is not verified again, nor for
  // a document the header manager marks as duplicated in the import.
  void SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT, bool prAplicaPlano) override;
  bool ExisteRegistro() override;
  // Once per company after its documents: the cost-centre consultation log of services.
  void SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog = std::string());

  // The internal municipal activity of the line (-1 none) and its service code (-1 none).
  void SetCODATVM(int v) { FCODATVM = v; }
  int GetCODATVM() const { return FCODATVM; }
  void SetCODSER(int v) { FCODSER = v; }
  int GetCODSER() const { return FCODSER; }
  void SetCodProdDefault(int v) { FCodProdDefault = v; }

  void SetALIQIRSERLay(Currency v) { FALIQIRSERLay = v; }
  void SetBCIRSERLay(Currency v) { FBCIRSERLay = v; }
  void SetVLRIRSERLay(Currency v) { FVLRIRSERLay = v; }
  void SetVLRIRITEMSERLay(Currency v) { FVLRIRITEMSERLay = v; }
  void SetACREDEDUIRSERLay(Currency v) { FACREDEDUIRSERLay = v; }
  void SetCODRECLay(int v) { FCODRECLay = v; }
  void SetNat_Rend_IRRF(int v) { FNat_Rend_IRRF = v; }
  void SetVLRISSSERLay(Currency v) { FVLRISSSERLay = v; }
  void SetBCISSSERLay(Currency v) { FBCISSSERLay = v; }
  void SetALIQREDISSSERLay(Currency v) { FALIQREDISSSERLay = v; }
  void SetALIQREDBCISSSERLay(Currency v) { FALIQREDBCISSSERLay = v; }
  void SetISENTASISSSERLay(Currency v) { FISENTASISSSERLay = v; }
  void SetOUTRASISSSERLay(Currency v) { FOUTRASISSSERLay = v; }
  void SetACRECFINSERLay(Currency v) { FACRECFINSERLay = v; }
  void SetVLROUTRASRETLay(Currency v) { FVLROUTRASRETLay = v; }
  void SetNBSClass(int v) { FNBSClass = v; }
  void SetIBSBase(Currency v) { FIBSBase = v; }
  void SetIBSAliqMun(Currency v) { FIBSAliqMun = v; }
  void SetIBSAliqUF(Currency v) { FIBSAliqUF = v; }
  void SetIBSValor(Currency v) { FIBSValor = v; }
  void SetIBSNAOTRIB(Currency v) { FIBSNAOTRIB = v; }
  void SetCBSBase(Currency v) { FCBSBase = v; }
  void SetCBSAliq(Currency v) { FCBSAliq = v; }
  void SetCBSValor(Currency v) { FCBSValor = v; }
  void SetCBSNAOTRIB(Currency v) { FCBSNAOTRIB = v; }

private:
  std::string ChaveLinha() const;
  Currency Moeda(const char* prCampo);
  void Soma(const char* prCampo, Currency prValor);
  void Poe(const char* prCampo, Currency prValor);

  int FCODATVM = -1, FCODSER = -1, FCodProdDefault = 0;
  Currency FALIQIRSERLay = Currency(-1), FBCIRSERLay = Currency(-1), FVLRIRSERLay = Currency(-1),
           FVLRIRITEMSERLay = Currency(-1), FACREDEDUIRSERLay = Currency(-1), FVLRISSSERLay = Currency(-1),
           FBCISSSERLay = Currency(-1), FALIQREDISSSERLay = Currency(-1), FALIQREDBCISSSERLay = Currency(-1),
           FISENTASISSSERLay = Currency(-1), FOUTRASISSSERLay = Currency(-1), FACRECFINSERLay = Currency(-1),
           FVLROUTRASRETLay = Currency(-1);
  int FCODRECLay = -1, FNat_Rend_IRRF = -1, FNBSClass = -1;
  Currency FIBSBase = Currency(-1), FIBSAliqMun = Currency(-1), FIBSAliqUF = Currency(-1), FIBSValor = Currency(-1),
           FIBSNAOTRIB = Currency(-1), FCBSBase = Currency(-1), FCBSAliq = Currency(-1), FCBSValor = Currency(-1),
           FCBSNAOTRIB = Currency(-1);
  std::set<std::string> FListaChave;  // the lines written in this import
};

}  // namespace escrita
