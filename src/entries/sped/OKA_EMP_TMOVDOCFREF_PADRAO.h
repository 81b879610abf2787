#pragma once
// Referenced fiscal documents of a C110 row (register C113) of incoming (OKA_EMP_TMOVENTDOCFREF)
// and outgoing (OKA_EMP_TMOVSAIDOCFREF) entries: the common record and manager over which the
// per-kind managers are built, with the row checks of an import.

#include "entries/sped/uDAOFactoryInfCom.h"

namespace escrita {

class TOKA_EMP_TMOVDOCFREF_PADRAO : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVDOCFREF_PADRAO, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  KVT_COLUNA_INTEGER(ORDEMDOCFREF)
  KVT_COLUNA_NOMES(INTEGER, GetIndOper, SetIndOper, "BDINDOPER")  // IND_OPER
  KVT_COLUNA_INTEGER(INDEMIT)                                     // IND_EMIT
  KVT_COLUNA_INTEGER(CODTER)                                      // COD_PART
  KVT_COLUNA_INTEGER(CODDOCFIS)  // COD_MOD: internal code of the document-model registry
  KVT_COLUNA_STRING(SERIE)
  KVT_COLUNA_STRING(SUBSERIE)
  KVT_COLUNA_INTEGER(NUMDOC)
  KVT_COLUNA_DATA(DTEMISSAO)
  KVT_COLUNA_VARIANT(CHAVENFE)  // CHV_DOCe (the access key text)
};

class TOKA_EMP_TMOVDOCFREF_PADRAOMGR : public TOKA_EMP_TMOVDOCFREF_PADRAO {
  KVT_CLASS(TOKA_EMP_TMOVDOCFREF_PADRAOMGR, TOKA_EMP_TMOVDOCFREF_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDOCFREF_PADRAO)
  ~TOKA_EMP_TMOVDOCFREF_PADRAOMGR() override;

  // Row checks of an import, after the framework's (attention items with the row's key):
  // - model 30, 31, 36 or 37 with an access key that fails the check: ": Chave NFe inválida.";
  // - no participant, a model other than 34 and a document number: ": participante não informado.";
  // - a participant the application server does not accept (fParticipanteInconsistente):
  //   ": participante não existente na base ou inconsistente!".
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;

  // "TfrLancamentoDocFiscalRef" with this manager as its only object.
  void Show(TComponent* prSender) override;
  std::string GetTelaGridImportacao() override;  // "TfrImportacaoGrid_C113"
  void ClickC113(TComponent* prSender, TDAOFactory* prDAOMaster);

  // False unless the current row was linked to a participant by the import (its bdALTCODTER is not
  // null) and prCodTer is above 0; then whether the application server answers that the
  // participant is not valid ("PART_VAL" false) for the participants' import session and the
  // row's CNPJ (when the row has one).
  bool fParticipanteInconsistente(int prCodTer);

  // After the server issued the codes of the participants the import created: empties this
  // object's import keys and gives every row not yet translated (bdALTCODTER null) with a
  // participant above 0 the server code of its provisional code in prDaoTer's import keys (a code
  // not found there is kept), marking the row translated (1). Nothing without a registry.
  void SetChaveServidorTerceiro(TDAOFactory* prDaoTer);

  // The participant registry of the import (handed, not owned).
  void SetDaoTerceiros(TDAOFactory* prDao) { FDaoTerceiros = prDao; }
  TDAOFactory* GetDaoTerceiros() const { return FDaoTerceiros; }

  // The document-type registry (OKA_BASE_TTABDOCFIS: BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) the import
  // writers look a model text up in; created and read on first use, a child of this manager.
  TDAOFactory* GetDAODocFis();

protected:
  TDAOFactory* FDaoTerceiros = nullptr;
  TDAOFactory* FDAODocFis = nullptr;  // owned (child)
};

}  // namespace escrita
