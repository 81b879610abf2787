#pragma once
// Cost-centre lines of an entry and the cost-centre rows of its on-line postings.
// TOKA_EMP_TMOVCCPADRAOMGR holds the lines of the entry being edited (each with the side it
// splits, 'D' or 'C', and its percentage) and the keys it works with: the entry's key and the key of
// the posting just written. TOKA_EMP_TMOVCCPADRAO_YKMGR splits a posting over the lines of a side.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TConexaoBanco;
class TContabilizacaoMGR;
class TDAOFactory;

struct TOKA_EMP_TMOVCCPADRAO {
  int BDCODEMP = 0;
  int BDCHAVE = 0;
  int BDORDEM = 0;     // order of the owning row (item, per-CFOP line, payment); 0 when none
  int BDORDEMRAT = 0;  // apportionment line the split belongs to (split of apportionment lines)
  int BDORDEMCC = 0;
  int BDCODCENTRO = 0;  // cost-centre plan
  int BDCODTPCC = 0;    // cost-centre account of the plan
  // Side: 'D' debit (stored 0), 'C' credit (1), 'T' both (2), '\0' not given (null).
  char BDDEBCRED = 'D';
  Currency BDVALOR;
  Currency BDPERCENTUAL;  // share of the side, in percent
  Currency BDVLRIMP;      // value given by an import
  int BDCHAVEONLINE = 0;
  int BDCODSCP = 0;
  int BDINCONSISTENCIA = 0;  // 1: the line was found inconsistent in an import session
  std::string BDNOMCTA;         // name of the cost-centre account
  std::string BDTIPOLANCAMENTO;  // caption of the line in an import review
  int BDSESSAO = 0;              // import session (0 outside sessions)
  int BDCODNAT = 0;              // CFOP, payment condition and participant of a Redução Z line
  int BDCONDPGTO = 0;
  int BDCODTER = 0;
  // Display columns of a line read from a file (cost-centre file import review).
  int BDLINHA = 0;
  int BDORDEMLAN = 0;
  bool BDEXISTLAN = false;
  int BDCHAVECONTABIL = 0;
  std::string BDNOMETER;
  std::string BDTIPODOC;
  std::string BDDATALAN;
  int BDNUMDOCINI = 0;
  std::string BDMODELO;
};

// Stored side (0, 1, 2; -1 for null) of a line's side and back.
int LadoCCParaBanco(char prLado);
char LadoCCDoBanco(int prLado);

class TOKA_EMP_TMOVCCPADRAOMGR : public TComponent {
  KVT_CLASS(TOKA_EMP_TMOVCCPADRAOMGR, TComponent)

public:
  explicit TOKA_EMP_TMOVCCPADRAOMGR(TComponent* prOwner) : TComponent(prOwner) {}

  virtual std::string GetTableName() const { return ""; }

  void SetEmpresa(int prEmpresa) { FEmpresa = prEmpresa; }
  void SetBDChave(int prChave) { FChave = prChave; }
  void SetChaveLanOnline(int prChave) { FChaveLanOnline = prChave; }
  void SetBDOrdem(int prOrdem) { FBDOrdem = prOrdem; }
  int GetBDOrdem() const { return FBDOrdem; }
  // Apportionment line whose split is posted (0: the lines of the row itself).
  void SetOrdemRat(int prOrdemRat) { FOrdemRat = prOrdemRat; }
  // Whether the account list of the posting allows posting by CFOP: nothing is split without it.
  void SetContabilizaCFOP(bool prValor) { FContabilizaCFOP = prValor; }
  bool GetContabilizaCFOP() const { return FContabilizaCFOP; }
  // Removes held line prIndice, remembering it as deleted in this edit.
  void ExcluiLinha(size_t prIndice);
  // Whether a line with that company, key and line number (and owning order, when at least 1) was
  // deleted in this edit.
  bool isOnListaDel(int prCODEMP, int prCHAVE, int prORDEM, int prORDEMCC) const;
  // Column of the owning row's order: "BDORDEMPGTO" for real-estate payments, else "BDORDEM".
  virtual std::string GetCampoOrdem() const { return "BDORDEM"; }
  // The lines stored for the row (table GetTableName, owning order when the table has one), in
  // place of those held; the stored copy is kept for the screen.
  // prOrdem and prOrdemRat above 0 read only the lines of that owning row and apportionment line.
  void CarregaLinhasBanco(TConexaoBanco& prConexao, int prCodEmp, int prChave, int prOrdem = 0, int prOrdemRat = 0);
  // The stored lines of the row in place of those held, except that lines held for owning order
  // prOrdemMantida (the row being edited) stay as they are.
  void getCCRatBanco(TConexaoBanco& prConexao, int prCodEmp, int prChave, int prOrdemMantida);
  // Whether the table has a column of the owning row's order, and one of the apportionment line.
  virtual bool TemColunaOrdem() const { return true; }
  virtual bool TemColunaOrdemRat() const { return false; }
  // Default side of the kind for lines stored without one ('D' or 'C').
  char GetDebCredPadrao() const { return FDebCredPadrao; }
  void SetDebCredPadrao(char prLado) { FDebCredPadrao = prLado; }
  int GetEmpresa() const { return FEmpresa; }
  int GetBDChave() const { return FChave; }
  int GetChaveLanOnline() const { return FChaveLanOnline; }

  // Appends a line of the entry, numbered after the last.
  TOKA_EMP_TMOVCCPADRAO& AdicionaLinha(int prCodCentro, char prDebCred, Currency prPercentual);
  std::vector<TOKA_EMP_TMOVCCPADRAO>& Linhas() { return FLinhas; }
  const std::vector<TOKA_EMP_TMOVCCPADRAO>& Linhas() const { return FLinhas; }
  // Queues with the save the replacement of the entry's saved lines (table GetTableName) by the
  // lines held for it (side 1 debit, 2 credit).
  virtual void GravaLinhas(TContabilizacaoMGR& prContab) const;

protected:
  int FEmpresa = 0;
  int FChave = 0;
  int FChaveLanOnline = 0;
  int FBDOrdem = 0;
  int FOrdemRat = 0;
  bool FContabilizaCFOP = false;
  char FDebCredPadrao = 'D';
  std::vector<TOKA_EMP_TMOVCCPADRAO> FLinhas;
  std::vector<TOKA_EMP_TMOVCCPADRAO> FListaDel;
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

  // Adds the lines of the owning row (SetBDChave, SetBDOrdem; with SetOrdemRat, of that
  // apportionment line) to the posting SetChaveLanOnline: nothing unless the account list posts by
  // CFOP. Each line's value is its own, or, when prVlrImp is above 0, its percentage of prVlrImp
  // with the rounding remainder carried to the next line (so that 100 % gives prVlrImp exactly);
  // a split value inverts the stored side unless prTDCFixo. A line without side takes prDC.
  // prApenasDC ('D', 'C' or 'T') limits the sides written. Each side with a value above 0 is
  // queued on prContab (when given) as a cost-centre row of the posting; with a staging object
  // (import session) a row is staged for it whatever the value, and remembered for
  // ExcluiLancOnLineInconsistente. Both go to the posting's books: the SCP's company when
  // prCodEmpSCP is above 0. Answers the number of sides written.
  int ADDOnlineCC(char prDC, TContabilizacaoMGR* prContab, TDAOFactory* prStaging, Currency prVlrImp,
                  int prCodEmpSCP, bool prTDCFixo, char prApenasDC);
  // The split of an apportionment line: its side is 'T' when the line has both accounts or none,
  // else the side of its only account.
  int ADDOnlineCCRat(char prDC, TContabilizacaoMGR* prContab, int prCodEmpSCP, char prLadoLinha);
  // The same in an import session: the split rows of the apportionment line are staged on
  // prStaging under posting prChaveLan (whatever their value), the line's sides kept as stored;
  // prVlrImp above 0 is split by the rows' percentages instead of their own values. With prContab
  // the sides of a value above 0 also go to that accounting run.
  int ADDOnlineCCRatImp(char prDC, TDAOFactory* prStaging, char prLadoLinha, int prCodEmpSCP, int prChaveLan,
                        Currency prVlrImp, TContabilizacaoMGR* prContab = nullptr);

  // Lines of an import session: marks the last line of each owning row (company, key, order) whose
  // debit or credit percentages total above 0 and not exactly 100 (BDINCONSISTENCIA 1). Answers
  // the number of lines marked. Skipped when the owner totals them itself (the cost-centre file
  // import).
  virtual int GetInconsistenciaRegistroDAO(TComponent* prOwner);
  // Undoes the staged links of a line found inconsistent (its sides, both for 'T'): every staged row
  // of the posting its row was staged under with the line's plan, account and side. Answers the
  // number of rows removed.
  int ExcluiLancOnLineInconsistente(const TOKA_EMP_TMOVCCPADRAO& prLinha, TDAOFactory* prStaging);
  // Stages the cost-centre rows of posting prChaveLan for one line (both sides for 'T'), whatever
  // its value. Answers the number of rows staged.
  int lancaTLCCIntegracao(const TOKA_EMP_TMOVCCPADRAO& prLinha, int prChaveLan, TDAOFactory& prStaging);
  // Empties the manager for another row (lines, deleted lines, staged keys, keys and flags).
  virtual void Inicializa();

private:
  // Stages one side of a line for posting prChaveLan of the books prLivros (the SCP's company of a
  // posting made by SCP, else the line's company).
  void EncenaLado(TDAOFactory& prStaging, const TOKA_EMP_TMOVCCPADRAO& l, char prLado, Currency prValor,
                  int prChaveLan, int prLivros);
  // Books, posting key and row number under which each side of a line was staged.
  struct TChaveEncenada {
    int Livros = 0;
    int Chave = 0;
    int Ordem = 0;
  };
  std::map<std::string, TChaveEncenada> FListaChaves;
  // The value split over the lines of the side that belong to the entry (line, part).
  std::vector<std::pair<TOKA_EMP_TMOVCCPADRAO*, Currency>> Reparte(char prLado, Currency prValor);
};

}  // namespace escrita
