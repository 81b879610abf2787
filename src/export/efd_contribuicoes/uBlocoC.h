#pragma once
// The writer of goods, consumer and utility documents (block C) of the EFD Contribuições file.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "export/efd_contribuicoes/uBlocoPadrao.h"

namespace escrita {
class TConexaoBanco;
class TLinhasEmDisco;
}

namespace escrita::contribuicoes {

class TBlocoC_RegC010;
class TBlocoC_RegC400;
class TListaObjetos;

class TBlocoC : public TBlocoPadrao {
  KVT_CLASS(TBlocoC, TBlocoPadrao)

public:
  TBlocoC(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoC() override;

  // C001 (indicator 0 once an C010 was written), the writer's lines, C990. Lines the writer moved to
  // disk follow C001 there: the file list so far goes to the file's disk lines first, then them.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;
  // The lines of the file kept on disk by the driver (not owned; null: every line stays in memory).
  // While given, the procedure's lines, and the writer's lines before them, go to disk as they are
  // read (a period's product lines are never all in memory).
  void SetArquivoEmDisco(TLinhasEmDisco* prArquivo) { FArquivoEmDisco = prArquivo; }
  // Empties what the writer gathered for the company.
  void LimpaColecao();
  // The establishment of the CNPJ (its digits are the key), made on first use with the company code
  // when it is 0 or more; an existing one made without a code takes it.
  TBlocoC_RegC010* GetIndiceC010(const std::string& prCNPJ, int prCodEmp);
  // The file of an SCP has one establishment, the one its 0140 declares: while given (digits or
  // not), every document of the file goes under it, whatever CNPJ its row carries. Emptied with
  // the company's collection.
  void SetCNPJUnico(const std::string& prCNPJ) { FCNPJUnico = prCNPJ; }
  // Walks the goods document under the cursor of the current document dataset: its establishment,
  // its checks and messages, its participant, texts, natures, products and accounts for block 0.
  // A document that is walked leaves the cursor on the next document's first row and the data
  // source's product flag set; one left early (no values asked for, or cancelled) leaves both.
  void SetDadosC100(bool prExportaC175);
  // An electricity, water or gas document bought (models 06, 28, 29, 66; an electricity NF-e) under
  // the cursor into its C500 with C501/C505/C509; returns on the next document's first row.
  void SetDadosC500();
  // Such a document sold into its C600 with C601/C605/C609; with prIs0900 the product lines of CST
  // 01 to 09 are gross revenue of 0900.
  void SetDadosC600(bool prIs0900);
  // A consumer sales note (model 02) under the cursor into the establishment's single C380, its
  // product lines into C381/C385 by CST, item and rate (each also to M400/M800); with prIs0900 its
  // revenue goes to 0900.
  void SetDadosC380(bool prIs0900);
  // A consumer note bought (model 02) into a C395 with one C396 per product line; with
  // prExBCPisCof a line's ICMS joins its discount.
  void SetDadosC395(bool prExBCPisCof);
  // One row of the Redução Z dataset (a reading of a machine that is not of transport tickets):
  // its establishment's C400 of the machine, the reading's C405, the row's PIS into C481 and COFINS
  // into C485 by CST and item (each also to M400/M800), and the processes the reading cites into
  // C489. With prIs0900 the COFINS rows of CST 01 to 09 are gross revenue of 0900.
  void SetDadosC400(bool prIs0900);
  // The exits' revenue for block M: every row of the exit dataset's block M source into M400/M800
  // (each product line once); nothing when the current document dataset holds no exit.
  void SetDadosBlocoM();
  // C010 of every establishment with content, in the order of the CNPJ digits, with its groups and,
  // for an establishment the database procedure wrote for, its goods documents (after C010) and its
  // CF-e SAT (after the other groups).
  void GetRegC010();
  // Selects prSQL, the run's block C procedure, on prConexao, and writes each line it hands over
  // from its values (register, establishment, family and the values of the line's fields); the
  // lines are kept, per establishment and family in the procedure's order, until GetRegExternal
  // appends them (on disk while the file's lines are). A C100 comes after the lines whose amounts it
  // sums, numbered before them: a document's lines wait for it, one document at a time.
  void LeLinhasProcedimento(TConexaoBanco& prConexao, const std::string& prSQL);
  // The lines the last LeLinhasProcedimento received, per register (the procedure keeps a row of
  // the run for each line it hands over).
  const std::map<std::string, int>& GetLinhasPorRegistroProcedimento() const { return FLinhasPorRegistro; }
  // What the last LeLinhasProcedimento's C100 and C860 lines named, each pair once in ascending
  // order: the establishment with the company whose registries its documents cite (0 when its
  // own), and the establishment with a C100's participant.
  const std::set<std::pair<int, int>>& GetEstabelecimentosProcedimento() const { return FEstabelecimentos; }
  const std::set<std::pair<int, int>>& GetParticipantesProcedimento() const { return FParticipantes; }
  // The units of the C170 lines the last LeLinhasProcedimento received under a conversion factor
  // (establishment, unit, its description), each once: block 0 declares them in 0190.
  struct TUnidadeFator {
    int CodEmp;
    std::string Unidade, Descricao;
    auto operator<=>(const TUnidadeFator&) const = default;
  };
  const std::set<TUnidadeFator>& GetUnidadesFatorProcedimento() const { return FUnidadesFator; }
  // The codes the last LeLinhasProcedimento's C170 lines named, each once in ascending order, as
  // their rows keep them: (establishment, product, company whose registry the product is when not
  // the establishment, else 0) and (establishment, nature of the item).
  const std::set<std::tuple<int, int, int>>& GetProdutosProcedimento() const { return FProdutos; }
  const std::set<std::pair<int, int>>& GetNaturezasProcedimento() const { return FNaturezas; }
  // The accounts the last LeLinhasProcedimento's C170 and C870 lines keep in their rows for 0500
  // (the chart's account as text, its chart, the year of the document's date): one per account and
  // chart, in the order the engine's grouping of those rows gives (the account's text byte by byte
  // with blanks to its right, then the chart), each with the least year, long code, register and
  // document key of its lines (the long code and the key empty when no line has one).
  struct TContaProcedimento {
    std::string Conta;
    long long Plano = 0;
    int Ano = 0;
    std::string Ctalon, Reg, Chave;
  };
  std::vector<TContaProcedimento> GetContasProcedimento() const;
  // The numbers of the lines whose rows keep codes the lines do not hand over (a C110's text, a
  // C870's product and nature), ascending.
  const std::vector<int>& GetLinhasComCodigosGuardados() const { return FLinhasComCodigos; }
  // A product as the registry of prEmpresa has it (the registration in TCADPRO_VINC and its unit),
  // read once per product and company while the procedure's lines last: the exit code and the unit's
  // abbreviation without their blanks (empty when null or unregistered), the unit's description;
  // and the item code and unit a C170 writes.
  struct TCadastroProduto {
    std::string CodSaida, Unidade, DescUnidade;
    std::pair<std::string, std::string> ItemC170;
  };
  const TCadastroProduto& CadastroProduto(TConexaoBanco& prConexao, int prEmpresa, int prProduto);
  // Appends the lines LeLinhasProcedimento kept for the establishment in the family ("C100",
  // "C800"), in their order; they are counted from the procedure's rows by the driver.
  void GetRegExternal(int prCodEmp, const std::string& prBloco);
  const TListaObjetos& GetBlocoC_RegC010() const { return *FBlocoC_RegC010; }
  // The block 1 writer this block feeds (not owned).
  void SetBloco1(TComponent* prValor) { FBloco1 = prValor; }
  TComponent* GetBloco1() const { return FBloco1; }

private:
  void Informa(const std::string& prTexto, const std::string& prTitulo);
  void GetRegC380(const TBlocoC_RegC010& prEstab);
  void GetRegC395(const TBlocoC_RegC010& prEstab);
  void GetRegC400(const TBlocoC_RegC010& prEstab);
  void GetRegC500(const TBlocoC_RegC010& prEstab);
  void GetRegC600(const TBlocoC_RegC010& prEstab);
  void ConfereChave(TDAOFactory& prDao, const std::string& prTipo, const std::string& prChave);

  struct TLinhasGuardadas;
  TLinhasGuardadas& Guardadas(int prCodEmp, const std::string& prBloco);

  TComponent* FBloco1 = nullptr;  // not owned
  // The procedure's lines by establishment and family, until written.
  std::map<std::pair<int, std::string>, std::unique_ptr<TLinhasGuardadas>> FGuardadas;
  std::map<std::string, int> FLinhasPorRegistro;
  std::set<std::pair<int, int>> FEstabelecimentos, FParticipantes;
  std::set<TUnidadeFator> FUnidadesFator;
  std::set<std::tuple<int, int, int>> FProdutos;
  std::set<std::pair<int, int>> FNaturezas;
  std::vector<int> FLinhasComCodigos;
  struct TContaLida {
    int Ano = 0;
    bool ComCtalon = false, ComChave = false;
    std::string Ctalon, Reg;
    long long Chave = 0;
  };
  struct TOrdemConta {
    bool operator()(const std::pair<std::string, long long>& a, const std::pair<std::string, long long>& b) const;
  };
  std::map<std::pair<std::string, long long>, TContaLida, TOrdemConta> FContas;
  std::map<std::pair<int, int>, TCadastroProduto> FCadastros;
  TLinhasEmDisco* FArquivoEmDisco = nullptr;  // not owned
  std::unique_ptr<TLinhasEmDisco> FLinhasDisco;  // the writer's lines moved to disk, in order
  std::unique_ptr<TListaObjetos> FBlocoC_RegC010;
  std::string FCNPJUnico;
  int FEmpresa = 0;
  int FChave = 0;
  // The establishment and machine of the last Redução Z row (the next row of the same ones finds
  // them without a search).
  std::string FCNPJEmpComparar;
  int FMaq = 0;
  TBlocoC_RegC010* FObjEmp = nullptr;
  TBlocoC_RegC400* FObjC400 = nullptr;
};

}  // namespace escrita::contribuicoes
