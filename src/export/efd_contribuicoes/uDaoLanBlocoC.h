#pragma once
// The goods-document datasets of block C: the incoming and outgoing documents of one company, one
// row per product line (VW_EXP_SPED_CONTRIBUICOES_ENT / _SAI) or, for a document taken whole as a
// C100, one row with its product lines apart (VW_EXP_SPED_CONTRIBUICOES_LIN_ENT / _SAI), and the
// complementary texts (C110) of the period's documents, searched by company and key while the
// documents are walked.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"

namespace escrita::contribuicoes {

// The complementary texts of the documents (register 0450 through C110).
class TDaoC110 : public TDaoLanBlocoPadrao {
  KVT_CLASS(TDaoC110, TDaoLanBlocoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoPadrao)
};

// What the incoming and outgoing datasets share: the names of their tables and the C110 query.
class TDaoLanBlocoC : public TDaoLanBlocoPadrao {
  KVT_CLASS(TDaoLanBlocoC, TDaoLanBlocoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoPadrao)

  bool Inicializa() override;
  // Opens the complementary texts of the filter's documents dated in the period (re-run only when
  // the query changes). Columns bdcodemp, bdchave, bdORDEMIC, bdcodinfcom, bddescinfcom.
  virtual void SetDaoLancamentoC110(TDateTime prDataFim, TDateTime prDataIni);
  TDaoC110* GetDaoC110() const { return FDaoC110; }
  // Opens the processes cited by the filter's documents of the period for the dataset's register
  // ("C509" entries, "C609" exits): BDCODEMP, BDCHAVE (document), BDREF, BDNUMPROC, BDORDEMINDORIG,
  // ordered by company and document; re-run only when the query changes.
  void SetDaoLancamentoProcessoRef(TDateTime prDataFim, TDateTime prDataIni);
  TDAOFactory* GetDaoProcessoRef() const { return FDAOProcessoRef; }
  // The processes (number, origin indicator) the document cites, each once, in number order.
  std::vector<std::pair<std::string, std::string>> ProcessosDocumento(int prCodEmp, int prChave);
  // The product lines of the documents that come as one row (BDPORDOCUMENTO 1): the dataset made on
  // first use, read in the documents' order (forward only when prSoAvanco). The caller sets its
  // context and query.
  TDAOFactory* CriaDaoLinhas(bool prSoAvanco);
  TDAOFactory* GetDaoLinhas() const { return FDaoLinhas; }
  // The lines dataset at the first line of the document the walk is on (matrix, exported company,
  // key); false when it has none. It only moves forward: the documents are asked in their order.
  bool LinhasDocumento(int prMatriz, int prCodEmp, int prChave);

  // The registration of a product line's product (exit code, unit abbreviation and description;
  // empty when the product has no registration) and its account (long code, year, referential
  // account and plan of the year's ECF link; the year empty when there is no link, the line's issue
  // year then standing). The lines datasets carry only the codes: each product and account is read
  // once per company's walk, on first use, and answered from memory afterwards.
  struct TProdutoLinha {
    std::string CodSaida, Unidade, DescUnidade;
  };
  struct TContaLinha {
    std::string CtaLon, Ano, ContaRef, PlaPadraoRef;
  };
  // Forgets what was read; the accounts' ECF links are those of prPlaPadraoRef in force at the
  // month of prDataIni.
  void IniciaCadastros(int prPlaPadraoRef, TDateTime prDataIni);
  // prCodEmp is the document's own company (not the SCP it is exported under).
  const TProdutoLinha& ProdutoLinha(int prCodEmp, int prCodProd);
  const TContaLinha& ContaLinha(int prPlaPadrao, int prConta);

protected:
  TDaoC110* FDaoC110 = nullptr;  // owned (child)
  TDAOFactory* FDAOProcessoRef = nullptr;  // owned (child)
  TDAOFactory* FDaoLinhas = nullptr;  // owned (child)
  TDAOFactory* FDaoCadastros = nullptr;  // owned (child)
  std::map<std::pair<int, int>, TProdutoLinha> FProdutos;
  std::map<std::pair<int, int>, TContaLinha> FContas;
  int FPlaPadraoRef = 0;
  TDateTime FDataIniCadastros{};
  std::string FRegistroRef;
  std::string FTabelaMov;
  std::string FTabelaC110;
  std::string FCampoData;
};

// The incoming documents (OKA_EMP_TMOVENT).
class TDaoLanEntrada : public TDaoLanBlocoC {
  KVT_CLASS(TDaoLanEntrada, TDaoLanBlocoC)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoC)
  // "tbMovimentoEntrada" on "dmYKEmpresaConsulta".
  static TDaoLanEntrada* CreateMgr(TComponent* prOwner);
  void SetDaoLancamentoC110(TDateTime prDataFim, TDateTime prDataIni) override;
};

// The outgoing documents (OKA_EMP_TMOVSAI).
class TDaoLanSaida : public TDaoLanBlocoC {
  KVT_CLASS(TDaoLanSaida, TDaoLanBlocoC)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoC)
  // "tbMovimentoSaida" on "dmYKEmpresaConsulta".
  static TDaoLanSaida* CreateMgr(TComponent* prOwner);
  void SetDaoLancamentoC110(TDateTime prDataFim, TDateTime prDataIni) override;
  // Opens the block M source of company prCodEmp: one row per product line of its active exits of
  // models 1, 4, 55, 65 and 100 issued in the period that have an item whose nature goes to this
  // file (with prSoComValores, only documents whose lines carry PIS or COFINS). Columns BDCSTPIS,
  // BDNATREC, BDALIQPIS, BDVLRITEM, BDCSTCOF, BDALIQCOFINS (the CST as its two-digit code). Read
  // forward only, a row at a time (TDAOFactory::SetLeituraSoAvanco): its one reader walks it once
  // from the first row, and an establishment's exits may have hundreds of thousands of lines.
  void SetDadosBlocoM(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, bool prSoComValores);
  TDAOFactory* GetDaoBlocoM() const { return FDaoBlocoM; }

private:
  TDAOFactory* FDaoBlocoM = nullptr;  // owned (child)
};

}  // namespace escrita::contribuicoes
