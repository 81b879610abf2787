#pragma once
// TImportacaoDuplicatasMGR: installments ("Provisão") and payments ("Pagamento") of stored incoming,
// outgoing, service and other-document entries from comma-separated files. Each accepted line is
// matched to its stored entry by the document it names (participant, numbers, date, series,
// species, model) and staged in the installment or payment manager of its kind; nothing reaches
// the database before the review confirms. Every amount is read as a decimal with a point; a value,
// date or number that does not convert stops the run naming its line, and nothing of the run stays
// staged.
//
// Ownership: the eight managers belong to a holder component of the manager (they are nobody's
// details, so the review writes each one itself); the screen's selectors are handed, never owned.

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TComboBox_Padrao_KVT;
class TMovParMGR;
class TMovParPgtoMGR;
class TfrStatusProcesso;

class TImportacaoDuplicatasMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR, public IImportacaoKVT {
  KVT_CLASS(TImportacaoDuplicatasMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoDuplicatasMGR(TComponent* prOwner);
  ~TImportacaoDuplicatasMGR() override;
  static TImportacaoDuplicatasMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // The run: every file (or, for the capture service, every line given) read line by line.
  void Execute() override;
  void IniciaProcesso() { Execute(); }

  // ---- the import interface (the facade confirms what the run staged) ----
  void ExecutaImportacaoKVT() override;
  std::vector<TDAOFactory*> GetListaDAOImportacao() override { return PreencheListaDao(); }
  bool GetCanceladoKVT() const override { return FCancelado || FInterrompido; }
  bool ConfirmaKVT(TUtilImportacao_Padrao_Treeview* prRevisao) override;

  // The eight managers: installments incoming, outgoing, services, other documents; then payments
  // in the same order.
  std::vector<TDAOFactory*> PreencheListaDao();
  // Whether any of the eight managers holds a row.
  bool ExisteRegistroParaImportar();
  void ChamaProcessoTreeView() override;
  // The host's review of the staged rows ("TfrImportacaoDuplicatasTreeView", with the eight managers
  // and the company, dates, file, findings, entry-kind selector and this manager), or "Não há dados
  // a serem importados!" when nothing was staged.
  void AbreTelaRevisao();

  // ---- settings ----
  void SetComboTipoLanc(TComboBox_Padrao_KVT* prCombo) { FComboTipoLanc = prCombo; }
  void SetComboTipoConta(TComboBox_Padrao_KVT* prCombo) { FComboTipoConta = prCombo; }
  // The files to read; in capture-service runs the lines themselves, each with its identifier.
  void SetListaArquivos(const std::vector<std::string>& prLista) { FListaArquivosTXT = prLista; FIdsPulvo.clear(); }
  void SetListaArquivosPulvo(const std::vector<std::pair<std::string, int>>& prLinhas);
  void SetSubstituiDuplicata(bool prValor) { FSubstituiDuplicata = prValor; }
  bool GetSubstituiDuplicata() const { return FSubstituiDuplicata; }
  void SetNaoVerificaIEParticipante(bool prValor) { FNaoVerificaIEParticipante = prValor; }
  bool GetNaoVerificaIEParticipante() const { return FNaoVerificaIEParticipante; }
  void SetCriaNodos(bool prValor) { FCriaNodos = prValor; }
  void SetQtdNotas(int prQtd) { FQtdArq = prQtd; }
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatus = prStatus; }
  void SetInconsistenciaKVT(TInconsistencias_KVT* prLista);
  // A run without a screen (the capture service apart) with a packet size above 0 keeps no
  // installment staged while it reads: each installment read is set aside in a work file of its
  // kind, and the review confirms them in packets of that size, kind by kind in reading order, then
  // the payments, all in one transaction. The findings, their order and every stored column are
  // those of one review of the whole file. 0 (the default, and always with a screen): every row
  // staged before one review.
  void SetTamanhoPacote(int prLinhas) { FTamanhoPacote = prLinhas; }
  int GetTamanhoPacote() const { return FTamanhoPacote; }
  TInconsistencias_KVT* GetInconsistenciasKVT() const { return GetInconsistencias(); }

  // ---- what the run did ----
  int GetLinhasLidas() const { return FLinhasLidas; }
  bool GetCancelado() const { return FCancelado; }
  // A line that could not be read stopped the run (nothing stays staged).
  bool GetInterrompido() const { return FInterrompido; }
  TMovParMGR* GetDAOMovPar(int prTipo) const { return FDAOMovPar[prTipo - 1]; }
  TMovParPgtoMGR* GetDAOMovParPgto(int prTipo) const { return FDAOMovParPgto[prTipo - 1]; }

  // A column's amount: a decimal with a point ("1000.00", "-3.5", "12"); empty is 0. Anything else
  // is no number (false).
  static bool LeValorDuplicata(const std::string& prTexto, Currency& prValor);

protected:
  void CriaDAONodos() override;

private:
  // Kinds of entry (column 2): 1 incoming, 2 outgoing, 3 services, 4 other documents.
  struct TTipoLinha {
    int Tipo = 0;
    bool Provisao = false;
  };
  static TTipoLinha TipoLinha(const std::string& prTexto);

  void LeLinhas(const std::vector<std::string>& prLinhas, const std::string& prArquivo);
  void LeLinha(const std::string& prLinha, int prIndice, int prTotal);
  void SetDados(int prLinha);
  void SetDuplicatas(int prTipo, bool prProvisao);
  // The participant of the line's document among the company's entries of the kind's table.
  bool GetExisteParticipante(int prTipo, int& prCodTer, std::string& prNomeTer);
  bool TerceiroIsento(const std::string& prCNPJ, int prCodTer);
  std::string MontaMensagemNaoVinculada(int prTipo);
  int GetCodTipoBaixa(const std::string& prLetra, TMovParPgtoMGR* prPgto);
  std::string ModeloDoRegistro(const std::string& prTexto);
  Variant DadoEmpresa(const char* prColuna);
  void MemoriaLimpa();

  // An installment as the reading found it, staged as it stands (one review of the whole file) or
  // set aside in its kind's work file and staged again, packet by packet.
  struct TParcelaLida {
    int IdPulvo = 0, Chave = 0, Ordem = 0, CodNat = 0, CodTer = 0;
    bool Valores = false, LancExiste = false;
    TDateTime Vencimento;
    Currency Valor, Bruto, Retidos[6];
    std::string Duplicata, Promissoria, Recibo, DataLanc;
    Variant NrDoc;
  };
  void PoeParcela(TMovParMGR& prP, const TParcelaLida& prParcela);
  void GuardaParcela(int prTipo, const TParcelaLida& prParcela);
  bool LeParcelaGuardada(std::FILE* prArquivo, TParcelaLida& prParcela);
  bool RevisaoEmPacotes() const;
  bool ConfirmaEmPacotes(TUtilImportacao_Padrao_Treeview* prRevisao);
  void FechaGuardadas();

  // ---- the current line ----
  std::string Coluna(int prColuna) const;
  // The column without its quotes and blanks (read once per line).
  const std::string& Limpa(int prColuna) const;
  Currency Valor(int prColuna) const;
  TDateTime DataColuna(int prColuna) const;
  int InteiroColuna(int prColuna) const;
  [[noreturn]] void LinhaInvalida(const std::string& prMotivo) const;

  TComponent* FDono = nullptr;  // owns the managers of a staging
  TComboBox_Padrao_KVT* FComboTipoLanc = nullptr;
  TComboBox_Padrao_KVT* FComboTipoConta = nullptr;
  std::vector<std::string> FListaArquivosTXT;
  std::vector<int> FIdsPulvo;
  TMovParMGR* FDAOMovPar[4] = {nullptr, nullptr, nullptr, nullptr};
  TMovParPgtoMGR* FDAOMovParPgto[4] = {nullptr, nullptr, nullptr, nullptr};
  // Document (kind, participant, order, numbers, series, species, model) -> entry key of every
  // installment staged with a found entry.
  std::map<std::string, int> FListaNF;
  // Payment codes the run's rows hold (kind, key, installment, code).
  std::set<std::array<int, 4>> FCodigosUsados;
  // Model registry: model text -> model number (BDMODELOSTR, then BDMODELO).
  std::map<std::string, std::string> FModelos;
  bool FModelosLidos = false;
  std::vector<std::pair<std::string, Variant>> FDadosEmpresa;

  // The line's document.
  TDateTime FDtEmissao;
  std::string FSerie, FModelo, FEspecie, FNumDocIni, FNumDocFim, FCNPJ;
  // The previous line's document.
  int FSalvawCodTer = 0;
  TDateTime FSalvaDtEmissao;
  std::string FSalvaNumDocIni, FSalvaNumDocFim, FSalvaSerie, FSalvaEspecie, FSalvaModelo, FSalvaTipoLan;
  bool FAchouLancamento = false;
  // The participant lookup of the previous line (its document's identity, and the answer).
  std::string FParticipanteChave, FParticipanteNome;
  int FParticipanteCodigo = 0;
  bool FParticipanteAchou = false;
  // The found entry's row (first row of the lookup).
  struct TLancamentoAchado {
    int Chave = 0, CondPgto = 1, CodNat = 0, IndOper = 0, CodTipoDoc = 0;
    TDateTime Data;
    Variant AtivSN, BaseSN, PlanoConfSN;
    Variant TipoImp[8];
  } FLanc;

  bool FCriaNodos = true;
  int FQtdArq = 0;
  int FArquivosImportados = 0;
  int FIdPulvo = 0;
  bool FSubstituiDuplicata = false;
  bool FSetComp = true;
  bool FSetCompTer = true;
  bool FNaoVerificaIEParticipante = false;
  bool FPelaFachada = false;
  bool FCancelado = false;
  bool FInterrompido = false;
  int FLinhasLidas = 0;
  std::string FArquivoAtual;
  int FNumeroLinha = 0;
  std::vector<std::string> FLimpas;  // the current line's columns, as Limpa answers them
  int FTamanhoPacote = 0;
  // The work files of the installments set aside, per kind, and how many each holds.
  std::FILE* FGuardadas[4] = {nullptr, nullptr, nullptr, nullptr};
  long long FQtdGuardadas[4] = {0, 0, 0, 0};
};

}  // namespace escrita
