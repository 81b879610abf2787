#pragma once
// Cost-centre lines of an entry and the cost-centre rows of its on-line postings.
// TOKA_EMP_TMOVCCPADRAOMGR holds the lines of the entry being edited (each with the side it
// splits, 'D' or 'C', and its percentage) and the keys it works with: the entry's key and the key of
// the posting just written. TOKA_EMP_TMOVCCPADRAO_YKMGR splits a posting over the lines of a side.

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TContabilizacaoMGR;
class TDAOFactory;

struct TOKA_EMP_TMOVCCPADRAO {
  int BDCODEMP = 0;
  int BDCHAVE = 0;
  int BDORDEMCC = 0;
  int BDCODCENTRO = 0;
  char BDDEBCRED = 'D';
  Currency BDVALOR;
  Currency BDPERCENTUAL;  // share of the side, in percent
  int BDCHAVEONLINE = 0;
  int BDCODSCP = 0;
};

class TOKA_EMP_TMOVCCPADRAOMGR : public TComponent {
  KVT_CLASS(TOKA_EMP_TMOVCCPADRAOMGR, TComponent)

public:
  explicit TOKA_EMP_TMOVCCPADRAOMGR(TComponent* prOwner) : TComponent(prOwner) {}

  virtual std::string GetTableName() const { return ""; }

  void SetEmpresa(int prEmpresa) { FEmpresa = prEmpresa; }
  void SetBDChave(int prChave) { FChave = prChave; }
  void SetChaveLanOnline(int prChave) { FChaveLanOnline = prChave; }
  int GetEmpresa() const { return FEmpresa; }
  int GetBDChave() const { return FChave; }
  int GetChaveLanOnline() const { return FChaveLanOnline; }

  // Appends a line of the entry, numbered after the last.
  TOKA_EMP_TMOVCCPADRAO& AdicionaLinha(int prCodCentro, char prDebCred, Currency prPercentual);
  std::vector<TOKA_EMP_TMOVCCPADRAO>& Linhas() { return FLinhas; }
  const std::vector<TOKA_EMP_TMOVCCPADRAO>& Linhas() const { return FLinhas; }
  // Queues with the save the replacement of the entry's saved lines (table GetTableName) by the
  // lines held for it (side 1 debit, 2 credit).
  void GravaLinhas(TContabilizacaoMGR& prContab) const;

protected:
  int FEmpresa = 0;
  int FChave = 0;
  int FChaveLanOnline = 0;
  std::vector<TOKA_EMP_TMOVCCPADRAO> FLinhas;
};

class TOKA_EMP_TMOVCCPADRAO_YKMGR : public TOKA_EMP_TMOVCCPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVCCPADRAO_YKMGR, TOKA_EMP_TMOVCCPADRAOMGR)

public:
  using TOKA_EMP_TMOVCCPADRAOMGR::TOKA_EMP_TMOVCCPADRAOMGR;

  // Splits the value of the posting just written (SetChaveLanOnline) over the entry's lines of side
  // prLado by their percentages, to the cent, the last line taking the remainder, and queues on the
  // accounting object one cost-centre row of the posting per line (in the SCP's company when one is
  // given). Lines whose percentages do not add up to 100 split only their own share. Nothing is
  // queued without lines for the side or without a posting key. Answers the number of rows queued.
  virtual int ADDOnlineCC(char prLado, TContabilizacaoMGR& prContab, Currency prValor, int prEmpresaSCP,
                          bool prValorPrincipal, char prLadoCC);
  // The same split staged as rows of prDestino (the import's cost-centre rows of the accounting,
  // keyed by the posting's provisional key).
  int ADDOnlineCCImportacao(char prLado, TDAOFactory& prDestino, Currency prValor, int prEmpresaSCP);

private:
  // The value split over the lines of the side that belong to the entry (line, part).
  std::vector<std::pair<TOKA_EMP_TMOVCCPADRAO*, Currency>> Reparte(char prLado, Currency prValor);
};

}  // namespace escrita
