#pragma once
// The standard-layout entry import base: the run of an import of entries from a line file. Execute
// calls the hooks in order (SetSqlAuxiliares, CriaDAONodos, SetAggregates, SetListaDAOInconsistencias,
// SetListaDAODependentes, SetListaPosicaoCampos, DefineCdsFieldsLancamento), reads the file
// (comma-separated values between double quotes, the value at position p into the column of
// position p; partner runs read one JSON object per line, keyed by column name, into the line
// table), checks after the first line that the file is the company's (BDCNPJEMP), hands the table
// to SetDaoComplementares and walks the lines in the order of the grouping columns. Of a line of
// text the reading keeps only its grouping key and its place; the walk reads it again in its turn
// (a few bytes held per line instead of its values). The walk opens a new entry (header step)
// whenever the grouping columns change, an item step for every line (with its withholding row when
// GerarRetencaoDAO asks, its rate-variation rows, cost centres, deduction and DMED rows); a line
// outside the period or refused by CarregaLancamento is an invalid record, except in runs of the
// capture service and of partners. It ends with ChamaProcessoTreeView, unless the run is read-only.
//
// Ownership: the managers and writers the concrete class creates are components of the manager.

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "entries/headers/uSessaoImportacaoPadraoKVT.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
class TInconsistencias_KVT;
class TImportacaoLancamentoPadrao;
class TImportacaoItemLancamentoPadrao;
class TImportacaoCadTerceiros;
class TImportacaoMovCCPadrao;
class TImportacaoDeducaoPadrao;
class TImportacaoMovSerDMED;
class TVarAliqICMSMGR;
class TStringList;
class TfrStatusProcesso;

// The values of a comma-separated line of the standard layout, each optionally between double
// quotes (a comma inside quotes is part of the value; a doubled quote inside is one).
std::vector<std::string> ValoresLinhaLeiaute(const std::string& prLinha);

// A column of the line table: name, kind ('S' text, 'N' number, 'I' integer, 'D' date), base type
// (1: text stripped of punctuation when read) and width of a text.
struct TCampoLinhaLancamento {
  std::string Nome;
  char Tipo = 'S';
  int TipoBase = 0;
  int Tamanho = 0;
};

// The lines read from the file, one value per column.
class TLinhasLancamento {
public:
  void AddField(const std::string& prNome, char prTipo, int prTipoBase, int prTamanho);
  // The column of a name (case-insensitive), -1 when none.
  int Indice(const std::string& prNome) const;
  // The same for a name the caller keeps (a literal, a table of names): the answer is remembered by
  // the address of the text and checked against the text itself, so that a column read per value
  // of every line builds and hashes no name.
  int Indice(const char* prNome) const;
  bool TemCampo(const std::string& prNome) const { return Indice(prNome) >= 0; }
  bool TemCampo(const char* prNome) const { return Indice(prNome) >= 0; }
  const std::vector<TCampoLinhaLancamento>& Campos() const { return FCampos; }
  std::vector<std::vector<Variant>>& Linhas() { return FLinhas; }
  const std::vector<std::vector<Variant>>& Linhas() const { return FLinhas; }
  // The grouping columns (";"-separated) the walk orders the lines by.
  void SetIndice(const std::string& prCampos) { FIndice = prCampos; }
  const std::string& GetIndice() const { return FIndice; }
  void Limpa() { FLinhas.clear(); }

private:
  // Names compared without regard to the case of ASCII letters, hashed alike (looked up per value
  // of every line, without making an upper-cased copy).
  struct THashNome {
    size_t operator()(const std::string& prNome) const noexcept;
  };
  struct TIgualNome {
    bool operator()(const std::string& a, const std::string& b) const noexcept;
  };
  std::vector<TCampoLinhaLancamento> FCampos;
  // The names looked up by address (Indice(const char*)): the address, the columns there were, the
  // answer and the text it was given for.
  struct TNomeLembrado {
    const char* Endereco = nullptr;
    size_t Campos = 0;
    int Coluna = -1;
    std::string Nome;
  };
  mutable std::vector<TNomeLembrado> FLembrados;
  // Name -> column.
  std::unordered_map<std::string, int, THashNome, TIgualNome> FPorNome;
  std::vector<std::vector<Variant>> FLinhas;
  std::string FIndice;
};

class TImportacaoLancamentoPadraoMGR : public TSessaoImportacaoPadraoKVT {
  KVT_CLASS(TImportacaoLancamentoPadraoMGR, TSessaoImportacaoPadraoKVT)

public:
  explicit TImportacaoLancamentoPadraoMGR(TComponent* prOwner);
  ~TImportacaoLancamentoPadraoMGR() override;

  // The run: hooks, reading, company check, walk, review.
  virtual void Execute();
  // The run of the import interface (Execute).
  void IniciaProcesso() { Execute(); }
  // After an unattended run: the closing data (automatic installments); true when the entry
  // manager holds rows.
  bool ExisteRegistroParaImportar();

  // The lines to import from a list instead of the file (each with the capture service's id of its
  // document, 0 when none).
  void SetListaArquivos(const std::vector<std::pair<std::string, int>>& prLinhas);
  void SetSomenteLeitura(bool prValor) { FSomenteLeitura = prValor; }
  // A partner's lines outside the period are refused like any other (they are taken otherwise).
  void SetFiltraPeriodoParceiro(bool prValor) { FFiltraPeriodoParceiro = prValor; }
  void SetCriaNodos(bool prValor) { FCriaNodos = prValor; }
  // Unattended runs of the goods leaves: the entries go to the import-session tables in packets of
  // prEntradas entries, sent between entries, and the review checks and confirms them there (0: the
  // entries are held in memory until the review, as in attended runs).
  void SetPacoteSessao(int prEntradas) { FPacoteSessao = prEntradas; }
  int GetPacoteSessao() const { return FPacoteSessao; }
  void SetCampoDataComparacao(const std::string& prCampo) { FCampoDataComparacao = prCampo; }
  // Whether the user's cancel request stopped the reading or the walk.
  bool GetCancelado() const { return FCancelado; }
  // The status frame of the run (handed; none: no progress): its labels and progress, and the
  // user's cancel request, read once per line and once per row.
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatus = prStatus; }
  // Lines read from the file (or the list).
  int GetLinhasLidas() const { return FLinhasLidas; }
  // The entries the walk opened.
  int GetLancamentosGerados() const { return FLancamentosGerados; }
  // Whether the company check refused the file.
  bool GetArquivoRecusado() const { return FArquivoRecusado; }

  void SetArquivo(const std::string& prArquivo) { FArquivo = prArquivo; }
  void SetCodEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  int GetCodEmp() const { return FCodEmp; }
  void SetDataIni(TDateTime prData) { FDataIni = prData; }
  void SetDataFim(TDateTime prData) { FDataFim = prData; }
  void SetTipoImportacaoAutomatica(TTipoImportacaoAutomatica prTipo) { FTipoImportacaoAutomatica = prTipo; }
  TTipoImportacaoAutomatica GetTipoImportacaoAutomatica() const { return FTipoImportacaoAutomatica; }
  void SetTipoParceiro(TTipoImportacaoParceiro prTipo) {
    FTipoParceiro = prTipo;
    FIsNibo = prTipo == TipNibo;
  }
  TTipoImportacaoParceiro GetTipoParceiro() const { return FTipoParceiro; }
  // The inconsistency list of the run (handed; else the manager's own).
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TInconsistencias_KVT* GetInconsistenciasKVT();
  void SetImportacaoTerceiro(TImportacaoCadTerceiros* prWriter) { FImportacaoTerceiro = prWriter; }
  // A partner invoice's customer registered through the participant writer (whose address the
  // caller gave) unless the registry holds its document; prDocumento becomes the registry's form.
  void RegistraClienteParceiro(std::string& prDocumento, const std::string& prNome, const std::string& prEmail,
                               const std::string& prUF, const std::string& prCidade, TDateTime prData);
  TLinhasLancamento& GetCdsFieldsLancamento() { return FCdsFieldsLancamento; }

  // A partner's line (one JSON object): an object holding "items" gives one row per invoice of the
  // array, its customer registered; any other object is one row keyed by column name.
  void CarregaJson(const std::string& prLinha, int prNumero);
  // A postal code of 8 digits (whatever punctuation) as "12345-678"; any other text unchanged.
  static std::string FormatarCEP(const std::string& prTexto);

  // ---- layout ----
  void AddField(const std::string& prNome, char prTipo, int prTipoBase, int prTamanho) {
    FCdsFieldsLancamento.AddField(prNome, prTipo, prTipoBase, prTamanho);
  }
  // The column of a position of the line (from 1; -1: a column not read).
  void AddPosicaoCampo(const std::string& prNome, int prPosicao);

protected:
  // ---- hooks, in the order Execute calls them ----
  virtual void SetSqlAuxiliares() {}
  // The shared objects: the participant list; the leaf creates its managers and writers after.
  virtual void CriaDAONodos();
  virtual void SetAggregates() {}
  virtual void SetListaDAOInconsistencias() {}
  virtual void SetListaDAODependentes() {}
  // The base's positions: the common columns of the layout.
  virtual void SetListaPosicaoCampos();
  // The base's columns.
  virtual void DefineCdsFieldsLancamento();
  virtual void SetDaoComplementares(TLinhasLancamento& /*prLinhas*/) {}
  // Whether the current line is accepted (a refused line is an invalid record).
  virtual bool CarregaLancamento() { return true; }
  // Whether lines of equal grouping columns become items of one entry (false: one entry per line).
  virtual bool AgrupaLinhas() const { return true; }
  // Whether the entry the current line opens is stored already (its lines are then skipped, told
  // once).
  virtual bool LancamentoJaGravado() { return false; }
  // Closes the rates of the entry written last (before a new entry and after the walk).
  virtual void SetAliquotasICMS_ISS() {}
  // Between entries (the one written last is complete) and, with prFim, after the walk: a leaf that
  // stages its entries in the session sends those held once its packet is full (prFim: always).
  virtual void DescarregaPacote(bool /*prFim*/) {}
  // ---- writing hooks ----
  // A new entry from the current line, with the line as its first item.
  virtual void SetDadosLancamentoDAO();
  // A further item of the current entry from the current line.
  virtual void SetDadosItemLancamentoDAO();
  // Header step: the common columns of the current line onto the header writer.
  virtual void SetCamposLancamentoDAO();
  virtual void SetDadosCabecalhoNota() {}
  // The per-model SPED data of the entry (called when the company keeps SPED data).
  virtual void SetDadosSpedCabecalhoNota() {}
  virtual void SetDadosISS(int /*prCodEmp*/, int /*prChave*/) {}
  // Item step: the common columns onto the item writer.
  virtual void SetCamposLancamentoItemDAO();
  virtual bool GerarRetencaoDAO() { return false; }
  // The entry's withholding row, when GerarRetencaoDAO asks: found by company and key, else appended.
  virtual void SetDadosRetencaoDAO();
  // The withholding row the manager stands on: company, key, withheld PIS, COFINS and CSLL.
  virtual void SetCamposRetencaoDAO();
  // The item's rate-variation rows: one per group whose base, rate, exempt and other add up above 0.
  virtual void SetDadosVarAliqDAO();
  virtual void SetCamposVarAliqDAO();
  // The entry's deduction row (materials, subcontractors, INSS withheld and its base).
  virtual void SetDadosDeducaoServico();
  // The DMED row of a service taken from a person (CPF), when the company declares DMED.
  virtual void SetDadosDMED();
  // The nine cost-centre pairs of the item (the writer keeps pairs with a plan and a percentage).
  void SetDadosCentroDeCustos();
  // Closing data: the automatic installments of the entries written.
  virtual void SetDadosFinais();
  // Review: the participants linked, the entry manager appended to the list (outside partner runs)
  // and the object list.
  virtual void ChamaProcessoTreeView();
  // The rows of the entry manager linked to the registered participants of the run's list.
  void VincularParticipanteLancamento();

  // ---- the current line ----
  const Variant& Valor(const std::string& prCampo) const { return ValorColuna(FCdsFieldsLancamento.Indice(prCampo)); }
  const Variant& Valor(const char* prCampo) const { return ValorColuna(FCdsFieldsLancamento.Indice(prCampo)); }
  std::string Texto(const std::string& prCampo) const { return TextoValor(Valor(prCampo)); }
  std::string Texto(const char* prCampo) const { return TextoValor(Valor(prCampo)); }
  double Numero(const std::string& prCampo) const { return Valor(prCampo).AsFloatDef(); }
  double Numero(const char* prCampo) const { return Valor(prCampo).AsFloatDef(); }
  Currency Moeda(const std::string& prCampo) const { return Currency(Numero(prCampo)); }
  Currency Moeda(const char* prCampo) const { return Currency(Numero(prCampo)); }
  int Inteiro(const std::string& prCampo, int prPadrao = 0) const { return InteiroValor(Valor(prCampo), prPadrao); }
  int Inteiro(const char* prCampo, int prPadrao = 0) const { return InteiroValor(Valor(prCampo), prPadrao); }
  TDateTime Data(const std::string& prCampo) const { return DataValor(Valor(prCampo)); }
  TDateTime Data(const char* prCampo) const { return DataValor(Valor(prCampo)); }
  // The value of a column of the current line (Null for -1 and outside a line).
  const Variant& ValorColuna(int prColuna) const;
  static std::string TextoValor(const Variant& prValor);
  static int InteiroValor(const Variant& prValor, int prPadrao);
  static TDateTime DataValor(const Variant& prValor);
  // The company's value of a column of its inconsistency-action plan ("" when none).
  std::string AcaoInconsistencia(const std::string& prColuna);
  // The company's column of SP_CONSULTAEMPRESAS_SIS at the month of the final date (Null: none).
  Variant DadoEmpresa(const std::string& prColuna);
  // The company's DMED declarant kind (0: it declares none).
  int DeclaranteDMED();
  bool CancelamentoPedido() const;
  void Progresso(int prPorcento) const;

  std::string FArquivo;
  int FCodEmp = 0;
  TDateTime FDataIni, FDataFim;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
  TTipoImportacaoParceiro FTipoParceiro = TipNenhum;
  bool FIsNibo = false;
  bool FSomenteLeitura = false;
  bool FFiltraPeriodoParceiro = false;
  bool FCriaNodos = true;
  int FPacoteSessao = 0;
  bool FCancelado = false;
  bool FArquivoRecusado = false;
  TfrStatusProcesso* FStatus = nullptr;
  int FLinhasLidas = 0;
  int FLancamentosGerados = 0;
  std::string FCampoDataComparacao = "BDDATAEMISSAO";
  // The company's columns read in this run (DadoEmpresa).
  std::vector<std::pair<std::string, Variant>> FDadosEmpresa;
  // The capture service's id of each line (SetListaArquivos); empty when the file is read.
  std::vector<int> FChaves;
  std::vector<std::string> FLinhasLista;
  bool FUsaLista = false;
  int FOrdemVarAliq = 0;
  int FCodPlaPadrao = 0;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TLinhasLancamento FCdsFieldsLancamento;
  // Position (from 1) → column of the line table.
  std::vector<std::pair<int, std::string>> FListaPosicaoCampos;
  // The line the hooks read (none outside the walk and the company check).
  const std::vector<Variant>* FLinhaAtual = nullptr;

  // Managers and writers of the run (created by the concrete class).
  TDAOFactory* FLancamentoDAO = nullptr;
  TDAOFactory* FLancamentoItemDAO = nullptr;
  TDAOFactory* FRetencaoDAO = nullptr;
  TVarAliqICMSMGR* FVarAliqICMSDAO = nullptr;
  TImportacaoMovCCPadrao* FImportacaoMovCCPadrao = nullptr;
  // The item's cost-centre rows the writer's lines become, under the item manager (none: the lines
  // stay with the writer).
  TDAOFactory* FCentroCustoDAO = nullptr;
  TImportacaoDeducaoPadrao* FImportacaoDeducaoPadrao = nullptr;
  // The deduction manager the deduction writer writes (posted here when the row has amounts).
  TDAOFactory* FDeducaoDAO = nullptr;
  TImportacaoMovSerDMED* FImportacaoMovSerDMED = nullptr;
  TImportacaoLancamentoPadrao* FImportacaoLancamento = nullptr;
  TImportacaoItemLancamentoPadrao* FImportacaoItemLancamento = nullptr;
  TImportacaoCadTerceiros* FImportacaoTerceiro = nullptr;
  // The review lists: managers and objects.
  std::vector<TComponent*> FListaDAO;
  std::vector<TComponent*> FListaObj;
  // The key of the entry the header step wrote last.
  int FChaveLancamento = 0;
  // Each participant key (CNPJ or name) of the headers written, once (owned).
  std::unique_ptr<TStringList> FListaParticipantes;

private:
  // A line read: its grouping key (the grouping columns' texts, each ended by a byte below any
  // other, so that keys order as the lists of texts do), where its text is (the file's offset, the
  // list's index, or the row of the line table for partner runs) and its number in the file.
  struct TLinhaLida {
    std::string Chave;
    long long Origem = 0;
    int Numero = 0;
  };
  // Lines of text are not kept: the reading keeps each line's key and place, and the walk reads and
  // parses each line again in its turn into FLinhaCorrente. A partner's JSON lines (each may give
  // several rows) stay in the line table.
  std::vector<TLinhaLida> FLidas;
  // The current line of text. In the walk its values are split once into FTextoValores (FFimValores:
  // where each position's value ends) and a column becomes a value the first time a hook reads it
  // (FConvertida), as the whole line would have made it.
  mutable std::vector<Variant> FLinhaCorrente;
  mutable std::vector<char> FConvertida;
  bool FLinhaAdiada = false;
  int FNumeroAdiado = 0;
  std::string FTextoValores;
  std::vector<unsigned> FFimValores;
  // The position (from 0) of each column, -1 when none; -2 everywhere when a column has several
  // (the line is then made whole).
  std::vector<int> FPosicaoColuna;
  std::vector<char> FEhColunaMarcada;
  mutable std::string FValorColuna;
  void ConverteColuna(int prColuna) const;
  // The values of a line up to position prUltima into FTextoValores and FFimValores.
  void DivideLinha(const std::string& prTexto, size_t prUltima);
  bool FLinhasNaTabela = false;
  // The grouping columns; the columns of each position of the line (from 1, at index position - 1);
  // which columns are grouping ones; the columns marked when a line does not give them.
  std::vector<int> FColunasChave;
  std::vector<std::vector<int>> FColunasPorPosicao;
  std::vector<char> FEhColunaChave;
  std::vector<int> FColunasMarcadas;
  int FColunaPosArquivo = -1;
  // The last position that holds a grouping column (the key is read up to it).
  size_t FUltimaPosicaoChave = 0;
  // The columns of each of the nine rate groups (base, rate, exempt, other, reduction, reduced
  // base, tax) and of the nine cost-centre pairs (name, percentage); -1: a column the leaf lacks.
  int FColunasAliquota[9][7] = {};
  int FColunasCentro[9][2] = {};
  // The columns of the layout prepared once the leaf defined them (before the reading).
  void PreparaColunas();
  // The line of text into prLinha: every column as the line gives it (prSoChave: the grouping
  // columns only, for the reading's key), the others empty or marked.
  void MontaLinhaTexto(const std::string& prTexto, int prNumero, std::vector<Variant>& prLinha, bool prSoChave);
  std::string ChaveLinha(const std::vector<Variant>& prLinha) const;
  // The line of prLida made current for the hooks (read from the file again when it is not kept).
  void CarregaLinha(const TLinhaLida& prLida, std::ifstream* prArquivo, long long& prPosicao, std::string& prTexto);
  void LeArquivo();
  // Whether the file is the selected company's (first line); false ends the run.
  bool VerificaMesmaEmpresa();
  void SetInconsistenciaRegistroInvalido();
  // The entry being written when an error stopped the walk stays out of the confirmation.
  void MarcaLancamentoInconsistente(const std::string& prMotivo);
  std::string CNPJEmpresa();
  void LeLinhaJSON(const std::string& prLinha, int prNumero);
  // Partner runs: the company's payment plan is found among the plans, the default participant of
  // the plan of inconsistency actions, the company city's IBGE code (read at the first line).
  bool FParceiroLido = false;
  bool wTemPlanoPagamento = false;
  std::string wCNPJTerAcoes;
  int FIBGEEmpresa = 0;
  // The IBGE code of a city by its name and state (0 when none).
  int BuscaCodIBGE(const std::string& prCidade, const std::string& prUF);
  void Percorre();
  void PoeValor(std::vector<Variant>& prLinha, int prColuna, const std::string& prTexto) const;
};

}  // namespace escrita
