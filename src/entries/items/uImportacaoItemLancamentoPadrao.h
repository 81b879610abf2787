#pragma once
// The item writer of imports: what the writers of one item line's declaration data read of it (the
// company's state, the natures of operation of the item manager) and the creation, in import mode,
// of the managers and writers of the SP ST-withheld, DAPI and DIME quadro 48 rows, attached to the
// item object as its aggregates.

#include <memory>
#include <string>
#include <vector>

#include "entries/costcentres/uAplicaPlanoCCAuto.h"

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TNaturezaOperacaoMGR;
class TLancamentoItemPadraoMGR;
class TOKA_EMP_TMOVIMPRETSPPADRAODBMGR;
class TOKA_EMP_TSTDAPIPADRAOMGR;
class TOKA_EMP_TMOVQ48PADRAOMGR;
class TImportacaoMovImpRetSPPadrao;
class TImportacaoIsentasOutrasDapiPadrao;
class TImportacaoQ48Padrao;
class TImportacaoMovCCPadrao;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;

class TImportacaoItemLancamentoPadrao : public TComponent {
  KVT_CLASS(TImportacaoItemLancamentoPadrao, TComponent)

public:
  explicit TImportacaoItemLancamentoPadrao(TComponent* prOwner);
  ~TImportacaoItemLancamentoPadrao() override;

  // The company data object (a row with BDSIGLAUF, the company's state as two letters; handed).
  void SetDadosEmpresa(TDAOFactory* prDados) { FDadosEmpresa = prDados; }
  TDAOFactory* GetDadosEmpresa() const { return FDadosEmpresa; }
  std::string GetSiglaUFEmpresa() const;

  // The item-line manager the item is written to, with its registry of natures (handed).
  void SetDAOItem(TLancamentoItemPadraoMGR* prItem) { FDAOItem = prItem; }
  TLancamentoItemPadraoMGR* GetDAOItem() const { return FDAOItem; }
  // The natures of operation read: the one set here, else the item manager's.
  void SetDAONaturezaOperacao(TNaturezaOperacaoMGR* prNat) { FDAONaturezaOperacao = prNat; }
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const;
  // Whether the nature is registered with tax substitution (bdSUBSTRIBNAT true).
  bool NaturezaSubstituicaoTributaria(int prCodNat) const;

  // Creates, in import mode, the SP ST-withheld, DAPI and quadro 48 managers of the item's side
  // (exits on their session tables with prHugeFile) and their writers, and attaches the managers
  // to the item manager as aggregates. Called once; the managers are owned by this writer.
  void CriaDadosDeclaracoes(bool prSaida, bool prHugeFile);

  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* GetDAOImpRetSP() const { return FDAOImpRetSP; }
  TOKA_EMP_TSTDAPIPADRAOMGR* GetDAOIsentasOutrasDapi() const { return FDAODapi; }
  TOKA_EMP_TMOVQ48PADRAOMGR* GetDAOQ48() const { return FDAOQ48; }
  TImportacaoMovImpRetSPPadrao* GetImportacaoImpRetSP() const { return FImpRetSP.get(); }
  TImportacaoIsentasOutrasDapiPadrao* GetImportacaoIsentasOutrasDapi() const { return FDapi.get(); }
  TImportacaoQ48Padrao* GetImportacaoQ48() const { return FQ48.get(); }

  // What the automatic cost-centre plans read of the current item of prDAOItemLancamento and of its
  // entry prDAOLancPadrao (a column the manager lacks reads as empty).
  static TDadosItemPlanoCC GetDadosItemPlanoCC(TDAOFactory* prDAOLancPadrao, TDAOFactory* prDAOItemLancamento);
  // Applies the company's automatic cost-centre plan to the current item (prMov "E" incoming, "S"
  // exits, "R" services), writing the lines through prImportacaoMovCC; the plan manager given is
  // used, else one is made for the call. False without the entry, the item or the record, or when
  // nothing was applied.
  static bool AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                                TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto,
                                TImportacaoMovCCPadrao* prImportacaoMovCC, TDAOFactory* prDAOLancPadrao,
                                TDAOFactory* prDAOItemLancamento);
  // The same for the current exit item by the database, on the item's session: the log lines the
  // database wrote (also added to prLog when given). Nothing without the entry or the item.
  static std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TComponent* prOwner, TDAOFactory* prDAOItemLancamento,
                                                             bool prExcluirMesmoSemAplicar,
                                                             TDAOFactory* prDAOLancPadrao,
                                                             TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog = nullptr);

private:
  TDAOFactory* FDadosEmpresa = nullptr;
  TLancamentoItemPadraoMGR* FDAOItem = nullptr;
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;
  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* FDAOImpRetSP = nullptr;  // owned (component children)
  TOKA_EMP_TSTDAPIPADRAOMGR* FDAODapi = nullptr;
  TOKA_EMP_TMOVQ48PADRAOMGR* FDAOQ48 = nullptr;
  std::unique_ptr<TImportacaoMovImpRetSPPadrao> FImpRetSP;
  std::unique_ptr<TImportacaoIsentasOutrasDapiPadrao> FDapi;
  std::unique_ptr<TImportacaoQ48Padrao> FQ48;
};

}  // namespace escrita
