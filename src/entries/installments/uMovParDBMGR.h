#pragma once
// Installments of an entry: the row (TMovPar, one per installment: due date, value, documents and
// the share of the withheld taxes) and the base manager (TMovParMGR) with the screen and run state
// the installment processes work on. The per-kind managers bind the table of their entry kind.

#include <string>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;
class TMovParPgtoMGR;

class TMovPar : public TDAOFactory {
  KVT_CLASS(TMovPar, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPAR)
  KVT_COLUNA_INTEGER(CODIGOPLA)
  KVT_COLUNA_INTEGER(PARCELAPAR)  // installment number; 0 marks the down payment
  KVT_COLUNA_STRING(CHEQUEPAR)
  KVT_COLUNA_STRING(DUPLICATAPAR)
  KVT_COLUNA_CURRENCY(VALORBRUTO)
  KVT_COLUNA_CURRENCY(VALORPAR)
  KVT_COLUNA_DATA(DATAVENCTOPAR)
  KVT_COLUNA_STRING(ENTRADAPAR)
  KVT_COLUNA_STRING(OUTROSPAR)
  KVT_COLUNA_STRING(RECIBOPAR)
  KVT_COLUNA_STRING(PROMISSPAR)
  KVT_COLUNA_CURRENCY(VALORRETPIS)
  KVT_COLUNA_CURRENCY(VALORRETCOFINS)
  KVT_COLUNA_CURRENCY(VALORRETCSLL)
  KVT_COLUNA_CURRENCY(VALORRETIRRF)
  KVT_COLUNA_CURRENCY(VALORRETISSQN)
  KVT_COLUNA_CURRENCY(VALORRETINSS)
  // Funrural exists in the tables of some kinds only: without the column it reads 0 and writing is
  // skipped.
  Currency GetVALORRETFUNRURAL();
  void SetVALORRETFUNRURAL(Currency prValor);
};

class TMovParMGR : public TMovPar {
  KVT_CLASS(TMovParMGR, TMovPar)

public:
  KVT_CONSTRUTOR_TABELA(TMovPar)
  ~TMovParMGR() override;

  bool Inicializa() override;

  // Name of the settlement table of the kind.
  virtual std::string GetTablePgto() = 0;
  // Caption of the record kind in messages.
  virtual std::string GetNomeProcesso();

  // Screen controls and lent managers (plain setters and getters; never freed here).
  void SetCODEMPMGR(TCustomEdit* prEdit) { FCODEMP_MGR = prEdit; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMP_MGR; }
  void SetCHAVEMGR(TCustomEdit* prEdit) { FCHAVE_MGR = prEdit; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVE_MGR; }
  void SetVLRCONTABMGR(TCustomEdit* prEdit) { FVLRCONTAB_MGR = prEdit; }
  TCustomEdit* getVLRCONTABMGR() const { return FVLRCONTAB_MGR; }
  void SetDATABASEVENCTOMGR(TCustomEdit* prEdit) { FDATABASEVENCTO_MGR = prEdit; }
  TCustomEdit* getDATABASEVENCTOMGR() const { return FDATABASEVENCTO_MGR; }
  void SetMovParPgtoMGR(TMovParPgtoMGR* prMgr) { FMOVPARPGTO_MGR = prMgr; }
  TMovParPgtoMGR* getMovParPgtoMGR() const { return FMOVPARPGTO_MGR; }
  void SetEditTer(TCustomEdit* prEdit) { FEditTer = prEdit; }
  TCustomEdit* GetEditTer() const { return FEditTer; }

  // The entry's document number: blank until a caller sets it.
  void SetNUMDOCINIMGR(const std::string& prNumDoc) { FNUMDOCINI_MGR = prNumDoc; }
  const std::string& getNUMDOCINIMGR() const { return FNUMDOCINI_MGR; }
  void SetTipoLan(TTipoLancamentoYK prTipo) { FTIPOLAN_MGR = prTipo; }
  TTipoLancamentoYK GetTipoLan() const { return FTIPOLAN_MGR; }
  void SetCodigoPla(int prCodigo) { FCodigoPla = prCodigo; }
  int GetCodigoPla() const { return FCodigoPla; }
  void SetPlanoTroca(bool prPlanoTroca) { FPlanoTroca = prPlanoTroca; }
  bool GetPlanoTroca() const { return FPlanoTroca; }
  void SetSubstituiDuplicata(bool prSubstitui) { FSubstituiDuplicata = prSubstitui; }
  bool GetSubstituiDuplicata() const { return FSubstituiDuplicata; }
  void SetModRel(int prModRel) { FModRel = prModRel; }
  int GetModRel() const { return FModRel; }
  int GetQtdRegInconsDAOAtu() const { return FQtdRegInconsDAOAtu; }

protected:
  TCustomEdit* FCODEMP_MGR = nullptr;
  TCustomEdit* FCHAVE_MGR = nullptr;
  TCustomEdit* FVLRCONTAB_MGR = nullptr;
  TCustomEdit* FDATABASEVENCTO_MGR = nullptr;
  TMovParPgtoMGR* FMOVPARPGTO_MGR = nullptr;
  std::string FNUMDOCINI_MGR;
  TTipoLancamentoYK FTIPOLAN_MGR = tlEntrada;
  double FRetPIS = 0, FRetCOFINS = 0, FRetCSLL = 0, FRetIRRF = 0, FRetISSQN = 0, FRetINSS = 0, FRetFUNRURAL = 0;
  TCustomEdit* FEditTer = nullptr;
  bool FSubstituiDuplicata = false;
  bool FPlanoTroca = false;
  int FCodigoPla = 0;
  int FQtdRegInconsDAOAtu = 0;
  bool FLancBloqExistente = false;
  int FModRel = -1;
};

// Empty import structure of an installment table: its columns and the computed columns the
// importers fill (nature, participant, document number, entry date, markers).
std::string EstruturaImportacaoParcelas(const std::string& prTabela, bool prNrDocTexto);

}  // namespace escrita
