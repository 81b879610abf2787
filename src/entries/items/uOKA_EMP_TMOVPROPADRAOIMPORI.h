#pragma once
// Original taxes of imported product lines (OKA_EMP_TMOVPROENTIMPORI, OKA_EMP_TMOVPROSAIIMPORI):
// the tax codes, bases, rates and values exactly as the source document gave them, with the
// product as its issuer identified it. Rows are written once, when an import appends a product
// line (TImportacaoImpostoOriginal), or copied from an item's product lines (GerarHistorico), and
// are never touched by later edits of the line.

#include <set>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVPROPADRAOIMPORI : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOIMPORI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  // Key: company, entry key, item order and history order (the product order of the line for rows
  // of an import, a running number for rows of GerarHistorico).
  KVT_COLUNA_VARIANT(CODEMP)
  KVT_COLUNA_VARIANT(CHAVE)
  KVT_COLUNA_VARIANT(ORDEM)
  KVT_COLUNA_VARIANT(ORDEMHIST)
  KVT_COLUNA_INTEGER(ORDEMPROORIG)  // order of the product in the source document
  KVT_COLUNA_STRING(CODSAIDA)       // product code of the issuer
  KVT_COLUNA_INTEGER(CODUNIMED)
  KVT_COLUNA_INTEGER(NCMPROD)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(CODCSTIPI)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)

  KVT_COLUNA_CURRENCY(BCICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(BCICMSEFET)
  KVT_COLUNA_CURRENCY(ALIQICMSEFET)
  KVT_COLUNA_CURRENCY(VLRICMSEFET)
  KVT_COLUNA_CURRENCY(BCICMSSTRET)
  KVT_COLUNA_CURRENCY(ALIQIMCSSTRET)
  KVT_COLUNA_CURRENCY(VLRICMSSTRET)
  KVT_COLUNA_CURRENCY(BCST)
  KVT_COLUNA_CURRENCY(ALIQST)
  KVT_COLUNA_CURRENCY(VLRST)
  KVT_COLUNA_CURRENCY(BCFCP)
  KVT_COLUNA_CURRENCY(ALQFCP)
  KVT_COLUNA_CURRENCY(VLRFCP)
  KVT_COLUNA_CURRENCY(BCFCPSTRET)
  KVT_COLUNA_CURRENCY(ALIQFCPSTRET)
  KVT_COLUNA_CURRENCY(VLRFCPSTRET)
  KVT_COLUNA_CURRENCY(BCFCPRETIDO)
  KVT_COLUNA_CURRENCY(ALIQFCPRETIDO)
  KVT_COLUNA_CURRENCY(FCPRETIDO)
  KVT_COLUNA_CURRENCY(BCIPI)
  KVT_COLUNA_CURRENCY(ALIQIPI)
  KVT_COLUNA_CURRENCY(VLRIPI)
  KVT_COLUNA_CURRENCY(BCPIS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(BCCOFINS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_CURRENCY(BCISSQN)
  KVT_COLUNA_CURRENCY(ALIQISSQN)
  KVT_COLUNA_CURRENCY(VLRISSQN)
};

class TOKA_EMP_TMOVPROPADRAOIMPORIMGR : public TOKA_EMP_TMOVPROPADRAOIMPORI {
  KVT_CLASS(TOKA_EMP_TMOVPROPADRAOIMPORIMGR, TOKA_EMP_TMOVPROPADRAOIMPORI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVPROPADRAOIMPORI)

  bool Inicializa() override;

  // Adds the manager to its owner's consultation list unless the list already holds a manager of
  // this class (in import-session mode, one whose session is above 0); nothing without a list.
  void AdicionaListaDAOConsulta();
  // Fills BDCODUNIMED from the unit alias BDAPEUNIMED with the units staged in the session
  // prSessaoUM: incoming (prSaida false) over the rows held; outgoing in import-session mode with
  // one statement over the session's staged rows (the aliases compared ignoring case, the lowest
  // code taken). A row whose code is already above 0, or whose alias has no unit, is left as is.
  void AtualizaChavesUnidadeMedida(int prSessaoUM, bool prSaida);
  // Copies the product lines the parent item has in the database, each as one row numbered 1, 2,
  // 3 ... in BDORDEMHIST, and writes them; nothing without a parent item with company, key and
  // order, or when the item has no product lines.
  void GerarHistorico();
  // Copies the parent's current row (its key being BDCHAVE, BDORDEM and BDORDEMHIST) unless a row of
  // that key is already stored for the parent's entry.
  void SetLancamento();

  // The keys (BDCHAVE, BDORDEM, BDORDEMHIST) of the product lines of the parent's entry.
  virtual std::string GetSQLCache() = 0;
  // Opens the consultation of original taxes "TfrConsultaImpostoOriginal" with the company code,
  // the entry key and the entry manager.
  void Show(TComponent* prOwner, int prCodEmp, int prChave, TComponent* prLancamento);

protected:
  // The tables GerarHistorico reads: product lines and their items, by the parent's class.
  void TabelasDoItem(std::string& prProdutos, std::string& prItens) const;

  bool FCacheCarregado = false;
  std::set<std::string> FListaCache;
};

// Writer of the original-tax rows of an import: one value per column, each with a not-given
// marker; SetRegistro appends one row with the values given.
class TImportacaoImpostoOriginal : public TComponent {
  KVT_CLASS(TImportacaoImpostoOriginal, TComponent)

public:
  explicit TImportacaoImpostoOriginal(TComponent* prOwner);

  // Every value back to not given (the product origin excepted; the link counter is kept).
  void InicializaVariaveis();
  // The destination and its kind (the incoming table's, by class name), told once when handed.
  void SetDAOImpOri(TOKA_EMP_TMOVPROPADRAOIMPORIMGR* prDAO) {
    FDAOImpOri = prDAO;
    FDAOImpOriEntrada = prDAO && prDAO->InheritsFrom("TOKA_EMP_TMOVPROENTIMPORI");
  }
  TOKA_EMP_TMOVPROPADRAOIMPORIMGR* GetDAOImpOri() const { return FDAOImpOri; }
  // Appends one row with the values given and posts it.
  void SetRegistro();
  int GetORDVINCPRO() const { return FORDVINCPRO; }

  void SetCODEMPLay(int v) { FCODEMP = v; }
  void SetCHAVELay(int v) { FCHAVE = v; }
  void SetORDEMLay(int v) { FORDEM = v; }
  void SetORDEMHISTLay(int v) { FORDEMHIST = v; }
  void SetORDEMPROORIGLay(int v) { FORDEMPROORIG = v; }
  void SetCODNATLay(int v) { FCODNAT = v; }
  void SetCODCSTICMSLay(int v) { FCODCSTICMS = v; }
  void SetCODCSTIPILay(int v) { FCODCSTIPI = v; }
  void SetCODCSTPISLay(int v) { FCODCSTPIS = v; }
  void SetCODCSTCOFLay(int v) { FCODCSTCOF = v; }
  void SetNCMPRODLay(int v) { FNCMPROD = v; }
  void SetCODUNIMEDLay(int v) { FCODUNIMED = v; }
  void SetCodProdArqLay(const std::string& v) { FCodProdArq = v; }
  void SetDescProdLay(const std::string& v) { FDescProd = v; }
  void SetCODSAIDALay(const std::string& v) { FCODSAIDA = v; }
  void SetAPEUNIMEDLay(const std::string& v) { FAPEUNIMED = v; }
  void SetCNPJTerLay(const std::string& v) { FCNPJTer = v; }
  void SetIETerLay(const std::string& v) { FIETer = v; }
  void SetNomeTerLay(const std::string& v) { FNomeTer = v; }
  // Product origin (0 = the first value, not written).
  void SetOrigemProdutoLay(int v) { FOrigemProduto = v; }

// The amounts of a row, in column order (the column is BD<name>, the member F<name>).
#define ESCRITA_VALORES_IMPORI(X)                                                                         \
  X(BCICMS) X(ALIQICMS) X(VLRICMS) X(BCICMSEFET) X(ALIQICMSEFET) X(VLRICMSEFET) X(BCICMSSTRET)           \
  X(ALIQIMCSSTRET) X(VLRICMSSTRET) X(BCST) X(ALIQST) X(VLRST) X(BCFCP) X(ALQFCP) X(VLRFCP) X(BCFCPSTRET) \
  X(ALIQFCPSTRET) X(VLRFCPSTRET) X(BCFCPRETIDO) X(ALIQFCPRETIDO) X(FCPRETIDO) X(BCIPI) X(ALIQIPI)         \
  X(VLRIPI) X(BCPIS) X(ALIQPIS) X(VLRPIS) X(BCCOFINS) X(ALIQCOFINS) X(VLRCOFINS) X(BCISSQN) X(ALIQISSQN) \
  X(VLRISSQN)
#define ESCRITA_VALOR_IMPORI(Col) \
  void Set##Col##Lay(Currency v) { F##Col = v; }
  ESCRITA_VALORES_IMPORI(ESCRITA_VALOR_IMPORI)
#undef ESCRITA_VALOR_IMPORI

private:
  TOKA_EMP_TMOVPROPADRAOIMPORIMGR* FDAOImpOri = nullptr;
  bool FDAOImpOriEntrada = false;  // FDAOImpOri is the incoming lines' table
  int FORDVINCPRO = 0;
  int FCODEMP = -1, FCHAVE = -1, FORDEM = -1, FORDEMHIST = -1, FORDEMPROORIG = -1;
  int FCODNAT = 0, FCODCSTICMS = 0, FCODCSTIPI = 0, FCODCSTPIS = 0, FCODCSTCOF = 0, FNCMPROD = 0, FCODUNIMED = 0;
  std::string FCodProdArq, FDescProd, FCODSAIDA, FAPEUNIMED, FCNPJTer, FIETer, FNomeTer;
  int FOrigemProduto = 0;
#define ESCRITA_MEMBRO_IMPORI(Col) Currency F##Col;
  ESCRITA_VALORES_IMPORI(ESCRITA_MEMBRO_IMPORI)
#undef ESCRITA_MEMBRO_IMPORI
};

class TImportacaoImpostoOriginalEntrada : public TImportacaoImpostoOriginal {
  KVT_CLASS(TImportacaoImpostoOriginalEntrada, TImportacaoImpostoOriginal)

public:
  using TImportacaoImpostoOriginal::TImportacaoImpostoOriginal;
};

class TImportacaoImpostoOriginalSaida : public TImportacaoImpostoOriginal {
  KVT_CLASS(TImportacaoImpostoOriginalSaida, TImportacaoImpostoOriginal)

public:
  using TImportacaoImpostoOriginal::TImportacaoImpostoOriginal;
};

}  // namespace escrita
