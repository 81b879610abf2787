#pragma once
// Complementary information of a goods entry (register C110) of incoming (OKA_EMP_TMOVENTINFCOM)
// and outgoing (OKA_EMP_TMOVSAIINFCOM) entries: the common record and the common manager over
// which the per-kind C110 managers are built. The manager holds the managers of the rows a C110
// row refers to (C111, C112, C113, C114, C116), set by the per-kind managers and the importers and
// never owned here, and the complementary-information registry the importers link to.

#include "entries/sped/uDAOFactoryInfCom.h"

namespace escrita {

class TOKA_EMP_TMOVPROREF_PADRAOMGR;
class TOKA_EMP_TMOVDOCAREF_PADRAOMGR;
class TOKA_EMP_TMOVDOCFREF_PADRAOMGR;
class TOKA_EMP_TMOVCUPREF_PADRAOMGR;
class TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR;
class TOKA_BASE_TCADINFCOMMGR;

class TOKA_EMP_TMOVENTSAIINFCOM : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSAIINFCOM, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  // BDORDEMINFCOM (COD_INF, the registry code) is the ladder's ORDEMINFCOM.
  KVT_COLUNA_STRING(DESCCOMPIC)  // TXT_COMPL

  // After the framework's: a row imported (tpIntegracao) without entry key:
  // "C110 - lançamento de entrada|saída, chave 'k', ordem 'o' : inf. complementar sem chave de
  // lançamento informada!" ("entrada" for the incoming per-kind class, "saída" for the outgoing one,
  // nothing for any other class), with the document's key BDCHAVESPED.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
};

class TOKA_EMP_TMOVENTSAIINFCOMDBMGR : public TOKA_EMP_TMOVENTSAIINFCOM {
  KVT_CLASS(TOKA_EMP_TMOVENTSAIINFCOMDBMGR, TOKA_EMP_TMOVENTSAIINFCOM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSAIINFCOM)
  ~TOKA_EMP_TMOVENTSAIINFCOMDBMGR() override;

  // After the record's: a row without registry code (BDORDEMINFCOM 0 or less):
  // "C110 de Entrada - Chave 'k', ordem 'o': Informação complementar não informada." (the same
  // text for both kinds), with the document's key BDCHAVESPED.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;

  // "TfrLancamentoInformacaoComplementar" with this manager as its only object.
  void Show(TComponent* prSender) override;

  // The child managers (plain assignments; handed, not owned).
  void SetDAOProcessoReferenciado(TOKA_EMP_TMOVPROREF_PADRAOMGR* prDao) { FDAOProcessoReferenciado = prDao; }
  void SetDAODocumentoArrecadacao(TOKA_EMP_TMOVDOCAREF_PADRAOMGR* prDao) { FDAODocumentoArrecadacao = prDao; }
  void SetDAODocumentoFiscal(TOKA_EMP_TMOVDOCFREF_PADRAOMGR* prDao) { FDAODocumentoFiscal = prDao; }
  void SetDAOCupomFiscal(TOKA_EMP_TMOVCUPREF_PADRAOMGR* prDao) { FDAOCupomFiscal = prDao; }
  void SetDAOCupomRef(TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR* prDao) { FDAOCupomRef = prDao; }
  void SetDAOCadInfComplementares(TOKA_BASE_TCADINFCOMMGR* prDao) { FDAOCadInfComplementares = prDao; }

  TOKA_EMP_TMOVPROREF_PADRAOMGR* GetDAOProcessoReferenciado() const { return FDAOProcessoReferenciado; }
  TOKA_EMP_TMOVDOCAREF_PADRAOMGR* GetDAODocumentoArrecadacao() const { return FDAODocumentoArrecadacao; }
  TOKA_EMP_TMOVDOCFREF_PADRAOMGR* GetDAODocumentoFiscal() const { return FDAODocumentoFiscal; }
  TOKA_EMP_TMOVCUPREF_PADRAOMGR* GetDAOCupomFiscal() const { return FDAOCupomFiscal; }
  TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR* GetDAOCupomRef() const { return FDAOCupomRef; }
  TOKA_BASE_TCADINFCOMMGR* GetDAOCadInfComplementares() const { return FDAOCadInfComplementares; }

protected:
  TOKA_EMP_TMOVPROREF_PADRAOMGR* FDAOProcessoReferenciado = nullptr;
  TOKA_EMP_TMOVDOCAREF_PADRAOMGR* FDAODocumentoArrecadacao = nullptr;
  TOKA_EMP_TMOVDOCFREF_PADRAOMGR* FDAODocumentoFiscal = nullptr;
  TOKA_EMP_TMOVCUPREF_PADRAOMGR* FDAOCupomFiscal = nullptr;
  TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR* FDAOCupomRef = nullptr;
  TOKA_BASE_TCADINFCOMMGR* FDAOCadInfComplementares = nullptr;
};

}  // namespace escrita
