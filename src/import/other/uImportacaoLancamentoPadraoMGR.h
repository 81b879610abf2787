#pragma once
// The standard-layout entry import base: the run of an import of entries from a line file. Execute
// calls the hooks in order (SetSqlAuxiliares, CriaDAONodos, SetAggregates, SetListaDAOInconsistencias,
// SetListaDAODependentes, SetListaPosicaoCampos, DefineCdsFieldsLancamento), reads the file into the
// line table (comma-separated values between double quotes, the value at position p into the
// column of position p; partner runs read one JSON object per line, keyed by column name), hands
// the table to SetDaoComplementares and walks the lines in the order of the grouping columns: a new
// entry (header step) whenever they change, an item step for every line, a withholding row when
// GerarRetencaoDAO asks; lines outside the period are invalid records, except in runs of the
// capture service and of partners. It ends with ChamaProcessoTreeView.
//
// Ownership: the managers and writers the concrete class creates are components of the manager.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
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
  bool TemCampo(const std::string& prNome) const { return Indice(prNome) >= 0; }
  const std::vector<TCampoLinhaLancamento>& Campos() const { return FCampos; }
  std::vector<std::vector<Variant>>& Linhas() { return FLinhas; }
  const std::vector<std::vector<Variant>>& Linhas() const { return FLinhas; }
  // The grouping columns (";"-separated) the walk orders the lines by.
  void SetIndice(const std::string& prCampos) { FIndice = prCampos; }
  const std::string& GetIndice() const { return FIndice; }
  void Limpa() { FLinhas.clear(); }

private:
  std::vector<TCampoLinhaLancamento> FCampos;
  std::vector<std::vector<Variant>> FLinhas;
  std::string FIndice;
};

class TImportacaoLancamentoPadraoMGR : public TComponent {
  KVT_CLASS(TImportacaoLancamentoPadraoMGR, TComponent)

public:
  explicit TImportacaoLancamentoPadraoMGR(TComponent* prOwner);
  ~TImportacaoLancamentoPadraoMGR() override;

  // The run: hooks, reading, walk, review.
  virtual void Execute();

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
  TLinhasLancamento& GetCdsFieldsLancamento() { return FCdsFieldsLancamento; }

  // ---- layout ----
  void AddField(const std::string& prNome, char prTipo, int prTipoBase, int prTamanho) {
    FCdsFieldsLancamento.AddField(prNome, prTipo, prTipoBase, prTamanho);
  }
  // The column of a position of the line (from 1; -1: a column not read).
  void AddPosicaoCampo(const std::string& prNome, int prPosicao);

protected:
  // ---- hooks, in the order Execute calls them ----
  virtual void SetSqlAuxiliares() {}
  virtual void CriaDAONodos() {}
  virtual void SetAggregates() {}
  virtual void SetListaDAOInconsistencias() {}
  virtual void SetListaDAODependentes() {}
  // The base's positions: the common columns of the layout.
  virtual void SetListaPosicaoCampos();
  // The base's columns.
  virtual void DefineCdsFieldsLancamento();
  virtual void SetDaoComplementares(TLinhasLancamento& /*prLinhas*/) {}
  virtual bool CarregaLancamento() { return true; }
  // Header step: the common columns of the current line onto the header writer.
  virtual void SetCamposLancamentoDAO();
  virtual void SetDadosCabecalhoNota() {}
  virtual void SetDadosSpedCabecalhoNota() {}
  virtual void SetDadosISS(int /*prCodEmp*/, int /*prChave*/) {}
  // Item step: the common columns onto the item writer.
  virtual void SetCamposLancamentoItemDAO();
  virtual bool GerarRetencaoDAO() { return false; }
  // The withholding row the manager stands on: company, key, withheld PIS, COFINS and CSLL.
  virtual void SetCamposRetencaoDAO();
  virtual void SetDadosDeducaoServico() {}
  // Review: the entry manager appended to the list (outside partner runs) and the object list.
  virtual void ChamaProcessoTreeView();

  // ---- the current line ----
  const Variant& Valor(const std::string& prCampo) const;
  std::string Texto(const std::string& prCampo) const;
  double Numero(const std::string& prCampo) const;
  Currency Moeda(const std::string& prCampo) const;
  int Inteiro(const std::string& prCampo, int prPadrao = 0) const;
  TDateTime Data(const std::string& prCampo) const;

  std::string FArquivo;
  int FCodEmp = 0;
  TDateTime FDataIni, FDataFim;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
  TTipoImportacaoParceiro FTipoParceiro = TipNenhum;
  bool FIsNibo = false;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TLinhasLancamento FCdsFieldsLancamento;
  // Position (from 1) → column of the line table.
  std::vector<std::pair<int, std::string>> FListaPosicaoCampos;
  int FLinhaAtual = -1;

  // Managers and writers of the run (created by the concrete class).
  TDAOFactory* FLancamentoDAO = nullptr;
  TDAOFactory* FLancamentoItemDAO = nullptr;
  TDAOFactory* FRetencaoDAO = nullptr;
  TImportacaoLancamentoPadrao* FImportacaoLancamento = nullptr;
  TImportacaoItemLancamentoPadrao* FImportacaoItemLancamento = nullptr;
  TImportacaoCadTerceiros* FImportacaoTerceiro = nullptr;
  // The review lists: managers and objects.
  std::vector<TComponent*> FListaDAO;
  std::vector<TComponent*> FListaObj;
  // The key of the entry the header step wrote last.
  int FChaveLancamento = 0;

private:
  void LeArquivo();
  void LeLinhaTexto(const std::string& prLinha, int prNumero);
  void LeLinhaJSON(const std::string& prLinha, int prNumero);
  void Percorre();
  void PassoItem();
  void PoeValor(std::vector<Variant>& prLinha, int prColuna, const std::string& prTexto);
};

}  // namespace escrita
