#pragma once
// TImportacaoSintegraMgr: imports one Sintegra file (Convênio ICMS 57/95, one register a line) of one
// company and period into the import session: the notes of register 50 become entry and exit
// headers with one item a CFOP, the product lines of register 54 become the product lines of those
// items. The file must start with the register 10 of the company. The register 54 run is indexed
// first (where the lines of each note and CFOP are in the file), then the notes are read from the
// first register 50, each item taking the product rows of its note and CFOP, read from the file
// then and let go once the note is written; when the register 54 run is met again the rows linked
// and not yet written are. At the end the review "TfrImportacaoSintegraTreeView" opens with the managers
// of the run; a run that failed or was cancelled leaves no row in any session table.
//
// Options are check boxes and a combo of the host screen read when needed; a check box not handed
// in reads as unchecked; without the notes' payment combo the run is refused with its name.

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/sintegra/uLinhasLidasSintegra.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox;
class TfrStatusProcesso;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TLancamentoItemEntradaMGR;
class TLancamentoItemSaidaMGR;
class TMovParEntMGR;
class TMovParSaiMGR;
class TTERCEIROMGR;
class TTERCEIRO_REFMGR;
class TOKA_BASE_TVINCMODESPMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TImportacaoLancamentoEntrada;
class TImportacaoLancamentoSaida;
class TImportacaoItemLancamentoEntrada;
class TImportacaoItemLancamentoSaida;
class TImportacaoItemLancamentoEntSai;
class TImportacaoMovProEnt;
class TImportacaoMovProSai;
class TImportacaoMovProPadrao;
class TNaturezaOperacaoMGR;
class TOKA_EMP_TMOVINVMGR;
class TCADPRO_VINCMGR;
class TUnidadeMedidaMGR;
class TImportacaoCadProdutos;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TCADMAQMRCMGR;
class TEmpresasMGR;
class TImportacaoRedZC425Padrao;
class TEdit;
class TEdit_Codigo_Search_KVT;

// The natures of the Redução Z readings of register 60 (rates, exempt and not taxed; ST; ISS) and
// the payment condition of their per-CFOP lines. The three natures are needed by a file with
// register 60 lines.
struct TOpcoesRegistro60 {
  int CodNat = 0, CodNatST = 0, CodNatISS = 0, CondPgto = 0;
};

// A totaliser of a reading (a 60A line) as its 60I items find it: the order of its rate row, its
// totaliser order (3 ISS, 5 ST, 6 exempt, 7 not taxed; 0 for a rate), its ICMS rate, base, code and
// the nature of its per-CFOP line.
class TObjC425 {
public:
  int OrdemSeqAliq = 0, OrdemTot = 0;
  Currency Aliq, BaseICMS;
  std::string DescTot;
  int CFOP = 0;
};

// The participant and nature every register 61 line (sales documents without a named buyer) takes:
// the participant's code in the registry (its document, registration and state come from there
// unless given), and the nature (CFOP and "000"). Both are needed by a file with register 61 lines.
struct TOpcoesRegistro61 {
  int CodTer = 0, CodNat = 0;
  std::string NomTer, UFTer;
};

// A text field of a fixed-width line, of at most N characters, kept inside its row: a file holds
// tens of thousands of register 54 rows, each with four of them, and a text of its own each would
// double what the rows take.
template <size_t N>
class TCampoLinha {
public:
  TCampoLinha() = default;
  TCampoLinha(const std::string& prTexto) { *this = prTexto; }
  TCampoLinha& operator=(const std::string& prTexto) {
    FTamanho = static_cast<unsigned char>(prTexto.size() < N ? prTexto.size() : N);
    prTexto.copy(FTexto, FTamanho);
    return *this;
  }
  operator std::string() const { return std::string(FTexto, FTamanho); }
  std::string_view Texto() const { return std::string_view(FTexto, FTamanho); }
  bool empty() const { return FTamanho == 0; }
  friend bool operator==(const TCampoLinha& a, std::string_view b) { return a.Texto() == b; }

private:
  char FTexto[N] = {};
  unsigned char FTamanho = 0;
};

// A product row of register 54 held for the notes of register 50 (never stored as it is), from
// the first register 50 line of its note to the writing of the note.
struct TProdutoSintegra {
  int Movimento = 0;  // 0 entry, 1 exit
  int Chave = 0, Ordem = 0;  // of the item the note's register 50 gave it; 0 until then
  int Linha = 0;             // 1-based line of the file (the rows' order)
  bool Gravado = false;      // written as a product line of its item
  int Modelo = 0, NumDoc = 0, CodNat = 0;
  // The fields of the line's positions 3-16, 19-21 and 32-34, trimmed.
  TCampoLinha<14> CNPJ;
  TCampoLinha<3> Serie, CST;
  TCampoLinha<14> CodProdArq;  // the code as the file writes it (positions 38-51)
  int CodProd = 0;         // the registry's product of the code, else its number (0 when none)
  double Qtd = 0;
  Currency Vlr, Desc, BCICMS, BCST, VlrIPI, AliqICMS, AliqST, Frete, Seguro, DespAcess;
  // The line's share of its note and CFOP's retained ICMS (register 53), by its ST base; -1 when
  // the file has no register 53 for them.
  Currency VlrST = Currency(-1);
};

class TImportacaoSintegraMgr : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoSintegraMgr, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoSintegraMgr(TComponent* prOwner);
  ~TImportacaoSintegraMgr() override;
  static TImportacaoSintegraMgr* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  void Execute() override;
  void ChamaProcessoTreeView() override;
  void SetListaSessaoDAO() override;
  // Sends the exits held to their session: at once with prForce, else when the packet is full and
  // no note read so far still waits for a line of the file (its IPI, substitution or products).
  void CheckWriteLancamentoSaida(bool prForce);
  // Every flush of the run forced (the end of the reading).
  void CheckWrite() override;
  // The end of a read run, before its review: the company's automatic installments of the entries
  // and then the exits, the product data of the product lines (with that option), the item
  // writers' own completion (exits, then entries). Every kind of run takes them (the screen's, the
  // command's), so both store the same rows.
  void SetDadosFinais() override;

  // Options of the host screen.
  void SetEditckEntrada(TCheckBox_Padrao_KVT* p) { FEditckEntrada = p; }
  void SetEditckSaida(TCheckBox_Padrao_KVT* p) { FEditckSaida = p; }
  // Transport documents' complements and carried notes (registers 70 and 71).
  void SetEditckCTE(TCheckBox_Padrao_KVT* p) { FEditckCTE = p; }
  void SetEditckLancamentoProduto(TCheckBox_Padrao_KVT* p) { FEditckLancamentoProduto = p; }
  void SetEditckParticipantes(TCheckBox_Padrao_KVT* p) { FEditckParticipantes = p; }
  void SetComboCondPgto(TComboBox* p) { FComboCondPgto = p; }
  // The inventory (register 74) and the product registry (register 75).
  void SetEditckInventario(TCheckBox_Padrao_KVT* p) { FEditckInventario = p; }
  void SetEditckProdutos(TCheckBox_Padrao_KVT* p) { FEditckProdutos = p; }
  void SetOpcoesRegistro61(const TOpcoesRegistro61& p) { FOpcoes61 = p; }
  // The cash-register readings (register 60) and their options.
  void SetEditckMRC(TCheckBox_Padrao_KVT* p) { FEditckMRC = p; }
  void SetOpcoesRegistro60(const TOpcoesRegistro60& p) { FOpcoes60 = p; }
  // The participant, observation code and observation text of the readings' per-CFOP lines.
  void SetEditCodTer(TEdit_Codigo_Search_KVT* p) { FEditCODTER = p; }
  void SetEditCODOBS(TEdit_Codigo_Search_KVT* p) { FEditCODOBS = p; }
  void SetEditOBSERVACAO(TEdit* p) { FEditOBSERVACAO = p; }
  // The value of an item of a reading (60I) is its quantity times its unit value.
  void SetEditckVlrBruto60I(TCheckBox_Padrao_KVT* p) { FEditckVlrBruto60I = p; }
  // The run's progress frame (not owned).
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatus = prStatus; }
  // The exits (with their items, product lines, installments and complements) go to their session
  // table every prNotas notes while the file is read (0: the default packet); the client holds at
  // most one packet of them.
  void SetPacoteSaidas(int prNotas) { FPacoteSaidas = prNotas; }
  // Packets of exits the run has sent to the session so far.
  int GetPacotesSaidasEnviados() const { return FPacotesSaidasEnviados; }
  // The run stages its exits in their session (a file without transport or communication documents).
  bool GetSaidasNaSessao() const { return FSaidasNaSessao; }

  // Characters prPosInicial to prPosFinal (from 1, both included) of prTexto, trimmed; what exists
  // of a shorter line.
  static std::string GetCampoTXT(const std::string& prTexto, int prPosInicial, int prPosFinal);
  static bool GetCheckBoxChecked(const TCheckBox_Padrao_KVT* prBox);
  // prCNPJ names the company of the run (punctuation apart).
  bool GetMesmaEmpresa(const std::string& prCNPJ) const;
  // Situation code of the situation letter: N 0, E 1, S 2, X 3, else -1.
  static int GetSituacaoNota(const std::string& prSituacao);
  // The participant's document of a 14-character document field: a CPF written with three leading
  // zeros is the CPF (unless the whole field is a valid CNPJ and the rest no valid CPF); any other
  // text as it stands, trimmed.
  static std::string SetCNPJ_CPF(const std::string& prCNPJ_CPF);
  // Registers the participant of a line (document field, registration, state) as a note would:
  // nothing for an empty document or zeros (the last participant stays); else found in the
  // database or among the run's, or added to the run's when participants are imported. The code
  // and whether it is the run's: GetCodTer, GetAltCodTer.
  void AddTerceiro(const std::string& prCNPJ, const std::string& prIE, const std::string& prSiglaUF);
  // The participant of a party abroad (a line of state "EX" without a document): the registry's
  // first participant abroad without a document, else one this run registers ("Participante do
  // exterior"). Its code; prDaExecucao tells that the run registered it.
  int ParticipanteExterior(bool& prDaExecucao);
  int FCodTerExterior = 0;
  std::string FNomeTerExterior;
  bool FExteriorDaExecucao = false;
  int GetCodTer() const { return FCodTer; }
  int GetAltCodTer() const { return FAltCodTer; }

  // What the run did.
  int GetLinhasLidas() const { return FQtdLinhas; }
  // The run stopped: the file is another company's, an error, an archived period (the finding says it).
  bool GetRecusado() const { return FRecusado; }
  bool GetCancelado() const { return FCancelado; }
  // Notes whose header was staged, and notes left out because they are stored already.
  int GetNotasLidas() const { return FNotasLidas; }
  int GetNotasJaGravadas() const { return static_cast<int>(FNotasGravadas.size()); }
  // Types dispatched, in order; register 54 as "54e" (staged) and "54g" (written).
  std::vector<std::string> GetRastro() const;
  // The product rows of the run, in the order of the file (after the run: with the key and order of
  // their items), when the run was asked to keep them (SetGuardaProdutos); else none, as the run
  // lets each note's rows go once the note is written.
  const std::vector<TProdutoSintegra>& GetProdutosAux() const { return FProdutosGuardados; }
  void SetGuardaProdutos(bool p) { FGuardaProdutos = p; }

  TLancamentoEntradaMGR* GetLancamentoEntradaDAO() const { return FLancamentoEntradaDAO; }
  // The exits' manager: it holds only the packet not yet sent; the run's exits are in its session
  // (GetSessaoImp) once the run has ended.
  TLancamentoSaidaMGR* GetLancamentoSaidaDAO() const { return FLancamentoSaidaDAO; }
  TTERCEIROMGR* GetParticipanteDAO() const { return FParticipanteDAO; }
  TLancamentoItemEntradaMGR* GetLancamentoItemEntradaDAO() const { return FLancamentoItemEntradaDAO; }
  TLancamentoItemSaidaMGR* GetLancamentoItemSaidaDAO() const { return FLancamentoItemSaidaDAO; }
  // The exits' transport complements, carried notes and communication items of the run.
  TDAOFactory* GetTransporteSaidaDAO() const { return FTransporteDAO; }
  TDAOFactory* GetCargaSaidaDAO() const { return FCargaDAO; }
  TDAOFactory* GetComunicacaoSaidaDAO() const { return FComunicacaoDAO; }
  // The inventory rows, the product registry and the units of the run.
  TOKA_EMP_TMOVINVMGR* GetInventarioDAO() const { return FLancInventarioDAO; }
  TCADPRO_VINCMGR* GetProdutoDAO() const { return FCadProVincDAO; }
  // The machines and the Redução Z readings of the run (register 60), with their rate rows, ISS rate
  // rows and per-CFOP lines.
  TOKA_BASE_TCADMAQMRCMGR* GetMaquinaMRCDAO() const { return FMaquinaMRCDAO; }
  TOKA_EMP_TREDZMGR* GetReducaoZDAO() const { return FReducaoZDAO; }
  // The totalisers of the run's readings by key (date, serial and code), and the C490 rows written.
  const std::map<std::string, TObjC425>& GetListaRegistro60M() const { return FListaRegistro60M; }
  int GetOrdemC490() const { return FOrdemC490; }
  // Readings (60M lines inside the period) staged by the run.
  int GetLeiturasLidas() const { return FLeiturasLidas; }
  // The file holds register 74 (set before the lines are read).
  bool GetExisteReg74() const { return FExisteReg74; }
  // Inventory rows whose quantity 0 was stored as 1 (the unit value is then the line's total).
  int GetInventarioQtdZero() const { return FInventarioQtdZero; }
  // Sets the item type of the run's products (the registry rows of the file code) from the nature
  // of each "code|nature" text: the nature's item type, 1 when it has none, none for a nature not
  // registered. Run at the end of the reading with the codes and natures of the product lines.
  void SetTipoitem(const std::vector<std::string>& prlistaCodprod);

private:
  struct TNota;
  void LeArquivo();
  bool ConfereEmpresa();
  // Every line read against the layout: one not of 126 characters, of an unknown type or with a
  // numeric field that does not read is refused with its line number and reason, and the other
  // lines of its note with it (they are left out of the run); the counts of register 90 compared
  // with the lines of the file.
  void ConfereLinhas();
  void CriaDAONodosSintegra();
  void LiberaDAOs();
  void SetDados(const std::string& prLinha);
  void SetRegistro50(const std::string& prLinha);
  void SetRegistro54();
  // The register 54 run indexed (FLinhas54) and the register 53 lines (FLinhas53).
  void EstagiaRegistro54();
  // The product row of a line of register 54 (prLinha: its 0-based line), and the expense (items
  // 991 freight, 992 insurance, 999 other) a line gives the row before it.
  TProdutoSintegra ProdutoLinha54(const std::string& prTexto, int prLinha);
  static void DespesaLinha54(TProdutoSintegra& prProduto, const std::string& prTexto);
  // The note and CFOP (ChaveProdutoNota) of a line of register 54 or 53.
  static std::string ChaveLinha54(const std::string& prLinha);
  static std::string ChaveLinha53(const std::string& prLinha);
  void GravaRegistro54();
  bool GetLancarNF(int prIndOper, int prSitNF, TDateTime prDataEmissao) const;
  bool NotaGravada(const TNota& prNota, bool prEntrada);
  int SetDadosLancamento(const TNota& prNota, bool prEntrada);
  void SetItensRegistro50(const std::string& prLinha, int prChave, bool prEntrada);
  void SetRegistro51(const std::string& prLinha);
  void SetRegistro61(const std::string& prLinha);
  // A transport document (register 70) or a communication note (76) is complete at its last line
  // of the file: the notes it carries (71) or its service items (77) are read then, wherever they
  // stand in the file, and its exit may go to the session with them. Built before the lines are
  // read: the 70, 71, 76 and 77 lines by the hash of their register and document and their place,
  // sorted (a line of another document of the same hash is told apart by reading it back); the
  // lines read so far; the documents begun and not complete, each with its last line (they keep
  // the packet of exits).
  void IndexaTransportes();
  static std::string ChaveTransporte(const std::string& prLinha);
  static std::string ChaveComunicacao(const std::string& prLinha);
  std::vector<std::pair<uint64_t, uint32_t>> FLinhasDosDocumentos;
  std::vector<bool> FLinhaLida7177;
  std::unordered_map<std::string, int> FDocumentosAbertos;
  // The lines of register prTipo (70, 71, 76 or 77) of document prChave, in the order of the file.
  std::vector<int> LinhasDoDocumento(int prTipo, const std::string& prChave) const;
  // Document prChave of register prTipo (70 or 76) open, at one of its lines: answers its last line
  // of the file (-1 when the file has none).
  int AbreDocumento(int prTipo, const std::string& prChave);
  // The headers (movement 0 entry, 1 exit; key) each open document's lines wrote: at its completion
  // their items are broken down by ICMS rate, as a register 50 note's are, and what the writer
  // gathered for them is let go.
  std::unordered_map<std::string, std::vector<std::pair<int, int>>> FCabecalhosDoDocumento;
  void AnotaCabecalhoDocumento(const std::string& prDocumento, int prMovimento, int prChave);
  void QuebraAliquotasDocumento(const std::string& prDocumento);
  void SetRegistro70(const std::string& prLinha);
  void SetLinhaRegistro70(const std::string& prLinha);
  void SetItensRegistro70(const std::string& prLinha, int prChave, bool prEntrada);
  void SetRegistro71(const std::string& prLinha);
  // The carried notes of lines prLinhas (all of one transport document), one cargo row each.
  void CargaRegistro71(const std::vector<int>& prLinhas);
  void SetRegistro76(const std::string& prLinha);
  void SetLinhasRegistro76(const std::string& prLinha);
  void SetRegistro77(const std::string& prLinha);
  // The service items of lines prLinhas, one row each under their communication exit.
  void ItensRegistro77(const std::vector<int>& prLinhas);
  // A participant's code in column prCampo of a row under an exit: in the session, a participant
  // the run registers (prAlt not 0, or no code) and named by its document is left to the
  // confirmation, which finds it by the document the row keeps; else the code, when there is one.
  // A party abroad is found by its name (prNomeExterior) instead.
  void EscreveParticipante(TDAOFactory* prDAO, const char* prCampo, int prCodigo, int prAlt, const std::string& prDocumento,
                           const std::string& prNomeExterior = std::string());
  // Register 74: one inventory row a line. Register 75: the product registry, read before any
  // other register (SetDadosProduto). SetTipoitem: the item type of the run's products from the
  // natures of their product lines ("code|nature" texts).
  void SetRegistro74(const std::string& prLinha);
  void SetDadosProduto();
  void SetRegistro75(const std::string& prLinha);
  void SetExisteReg74();
  // The registry's product of a file's code: the one register 75 resolved, else the company's
  // link of that code, else the code's number (0 when it is none).
  int ProdutoDoCodigo(const std::string& prCodigo);
  // The file's product code as the registry keeps it: registers 54, 74 and 75 pad it with zeros on
  // the left, which are no part of it ("000000000000P1" is "P1"); a code the company's registry
  // holds padded is kept as it is.
  std::string CodigoProdutoRegistro(const std::string& prCodigo);
  std::map<std::string, std::string> FCodigosProdutoRegistro;
  // The header of a note of registers 50, 70 and 76 (0: not written); the notes register 51, 53
  // and 71 complete are remembered by ChaveNota.
  int SetCabecalhoNota(const TNota& prNota, bool prEntrada, const std::string& prData);
  void SetRegistro53(const std::string& prLinha);
  // The MG declaration rows of an item that a register 51 or 53 line writes again, made anew by the write.
  void LimpaDapiItem(TImportacaoItemLancamentoEntSai* prEscritor, int prChave, int prOrdem);
  // The key of the note register 50 wrote (0: none): direction, issue date AAAAMMDD, series,
  // number and the participant's document field; prModelo, when given, must be its model.
  static std::string ChaveNota(bool prEntrada, const std::string& prData, const std::string& prSerie, int prNumero,
                               const std::string& prDocumento);
  int ChaveNotaRegistro50(const std::string& prChaveNota, int prModelo = -1) const;
  // Whether staged product rows hang under the item (key, order).
  bool TemProdutosItem(int prChave, int prOrdem) const;
  std::string EspecieModelo(const std::string& prModelo);
  void Aviso(const std::string& prMensagem);
  // Register 60: the run of 60 lines (SetRegistro60), the machine and the reading of a 60M line, the
  // totalisers of 60A, the per-CFOP line of the current totaliser, the initial grand totals of the
  // machines at the end.
  struct TGravadores60;
  void SetRegistro60();
  void SetMaquinasMRC(const std::string& prLinha);
  void SetRegistro60M(const std::string& prLinha);
  void SetRegistro60A(const std::string& prLinha);
  void SetRegistro60A_Aliquotas(const std::string& prLinha);
  void GetOrdemTot(const std::string& prSitTrib);
  void SetDadosVarCFOP(Currency prAliqICMS);
  void SetGTInicialMRC();
  // The items of 60I: C425 rows (by totaliser or by rate) for a company of SPED profile A that
  // records the product lines of its exits, 60I rows for the others; the C490 row of a totaliser;
  // the amounts of an item whose nature an exchange plan changed moved to the line of its nature.
  void SetRegistro60I(const std::string& prLinha);
  void SetDadosC425(const std::string& prLinha);
  void SetDadosC425Aliq(const std::string& prLinha, int prOrdem);
  void SetDadosC490();
  void SetVariasCFOPS(TImportacaoRedZC425Padrao* prImportacao, TDAOFactory* prDao);
  // The totaliser key of a line: date, serial and code, without blanks.
  static std::string ChaveTotalizador(const std::string& prData, const std::string& prSerie, const std::string& prCodigo);
  // The company keeps its readings' items as C425 rows (SPED configured, profile A).
  bool GetPerfilC425() const;
  int ProdutoItem60I(const std::string& prCodigo);
  // The per-CFOP line of a totaliser (the rate, exempt and not taxed nature, the ST or the ISS nature).
  int GetNaturezaTotalizador(const std::string& prCodigo) const;
  bool GetDentroPeriodo(TDateTime prData) const;

  TCheckBox_Padrao_KVT* FEditckEntrada = nullptr;
  TCheckBox_Padrao_KVT* FEditckSaida = nullptr;
  TCheckBox_Padrao_KVT* FEditckCTE = nullptr;
  TCheckBox_Padrao_KVT* FEditckLancamentoProduto = nullptr;
  TCheckBox_Padrao_KVT* FEditckParticipantes = nullptr;
  TComboBox* FComboCondPgto = nullptr;
  TCheckBox_Padrao_KVT* FEditckInventario = nullptr;
  TCheckBox_Padrao_KVT* FEditckProdutos = nullptr;
  // Inventory rows and links of the run (both from 0 each run), the pre-pass done, register 74 in
  // the file, the file codes with the natures of their product lines (the "code|nature" text of the
  // last product line of each code, which is the one the item type follows: one a code, however
  // many product lines the file has), the products register 75 resolved by file code.
  int FSeqLancInventario = 0, FOrdVincProInv = 0, FInventarioQtdZero = 0;
  bool FSetouProduto = false, FExisteReg74 = false;
  std::map<std::string, std::string> FlistaCodprod;
  std::map<std::string, int> FProdutosRegistro75;
  TOKA_EMP_TMOVINVMGR* FLancInventarioDAO = nullptr;
  TCADPRO_VINCMGR* FCadProVincDAO = nullptr;
  TUnidadeMedidaMGR* FUnidadeMedidaDAO = nullptr;
  TImportacaoCadProdutos* FImportacaoCadProdutos = nullptr;
  TOpcoesRegistro61 FOpcoes61;
  // Register 60: the option, the natures, the session keys of the readings and machines, the orders
  // inside the current reading and the current totaliser.
  TCheckBox_Padrao_KVT* FEditckMRC = nullptr;
  TOpcoesRegistro60 FOpcoes60;
  int FSeqRedZ = 0, FSeqMaq = 0, FCodNatRedZ = 0, FCodNatSTRedZ = 0, FCodNatISSRedZ = 0, FCondPgto = 0;
  int FSeqAliquotasICMS_RedZ = 0, FSeqAliquotasISS_RedZ = 0, FOrdemVarCFOP = 0, FOrdemTot = 0, FNumTotC425 = 0;
  int FCodNatVarCFOP = 0;
  // The 60M line read last made a reading (its 60A lines belong to it).
  bool FLeitura60M = false;
  std::string FDescTot, FCstIcms;
  // The C425 and C490 state: the nature of the current item's totaliser, the C490 rows of the run,
  // the totalisers by key, the company parameters, the reading of the last move between lines.
  int FCFOP = 0, FOrdemC490 = 0, FChaveAntVariasCFOPS = 0, FLeiturasLidas = 0;
  std::map<std::string, TObjC425> FListaRegistro60M;
  bool FLanProSai = false, FGeraC490 = false;
  int FCodConfICMSSped = 0, FPerfilSped = 0, FLanBCICMSIseOut = 0;
  TCheckBox_Padrao_KVT* FEditckVlrBruto60I = nullptr;
  TEdit_Codigo_Search_KVT* FEditCODTER = nullptr;
  TEdit_Codigo_Search_KVT* FEditCODOBS = nullptr;
  TEdit* FEditOBSERVACAO = nullptr;
  // The participant, observation and text of a new per-CFOP line, from the screen.
  void SetDadosTelaVarCFOP();
  // Description and NCM of the products register 75 brought, by file code.
  std::map<std::string, std::pair<std::string, int>> FDadosRegistro75;
  // The stored products of the file codes of 60I items (0: none), asked once a run.
  std::map<std::string, int> FProdutosGravados60;
  Currency FBaseICMS, FVlrContab, FRedBCICMS, FAliqICMS, FVlrICMS, FIsentasICMS, FOutrasICMS;
  TOKA_EMP_TREDZMGR* FReducaoZDAO = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FMaquinaMRCDAO = nullptr;
  TEmpresasMGR* FEmpresa60 = nullptr;
  std::unique_ptr<TGravadores60> FGravadores60;
  // Register 61's participant, taken at its first line: code, document, registration, state.
  bool FCarregou61 = false;
  std::string FCNPJTer_Reg61, FIETer_Reg61, FUFTer_Reg61;

  // The file's lines, read from it when asked for (only their places are held).
  TLinhasLidasSintegra FLinhas;
  int FIndice = 0, FTipoRegistro = 0, FIndicePri50 = 0;
  bool FPularReg50_53 = true, FCarregouProdutosAux = false;
  // The lines of the register 54 run that make or complete a product row (a line of a direction
  // imported, or the expense line of the row just before it), by the hash of their note and CFOP
  // (ChaveProdutoNota) and their place, sorted; and the register 53 lines the same way. A note's
  // rows are read from the file at its first register 50 line (ProdutosDaNota), the lines of
  // another note of the same hash passed over.
  struct TLinha54 {
    uint64_t Nota = 0;
    uint32_t Linha = 0;
    uint8_t Marcas = 0;  // cDespesa54, cConsumida54, cGuardada54
  };
  std::vector<TLinha54> FLinhas54;
  std::vector<std::pair<uint64_t, uint32_t>> FLinhas53;
  // The product rows held, by a number of the run never given twice: a number of a row let go
  // finds none.
  std::unordered_map<int, TProdutoSintegra> FProdutos;
  int FProximoProduto = 0;
  TProdutoSintegra* Produto(int prNumero);
  // The rows of a note and CFOP (ChaveProdutoNota), read from the file the first time they are
  // asked for; null when the note has none (or they were written with another note). Each row with
  // an ST base takes its share of the ICMS retained by substitution that the register 53 of its
  // note and CFOP gives (register 54 has the ST base only).
  const std::vector<int>* ProdutosDaNota(const std::string& prChave);
  // The rows read for a note (ChaveNota) let go once it is written; their note and CFOP marked
  // written (prConsumida) finds no rows again.
  void SoltaProdutos(const std::string& prChave, bool prConsumida);
  void SoltaProdutosNota(const std::string& prChaveNota);
  // The rows kept for GetProdutosAux: those let go, then at the end of the reading the others.
  bool FGuardaProdutos = false;
  std::vector<TProdutoSintegra> FProdutosGuardados;
  void GuardaProdutosRestantes();
  // The note (ChaveNota) whose register 50 line is being read, and the notes and CFOPs whose rows
  // were read for each open note.
  std::string FNotaEmLeitura;
  std::unordered_map<std::string, std::vector<std::string>> FProdutosLidosDaNota;
  // The product rows by note and nature (TProdutoSintegra's movement, model, series, number,
  // document and nature), with the places in FLinhas54 they were read from, and the rows linked to
  // each item (movement, key and order), as numbers of FProdutos.
  struct TProdutosNota {
    std::vector<int> Produtos;
    std::vector<uint32_t> Indices;
  };
  std::unordered_map<std::string, TProdutosNota> FProdutosPorNota;
  std::unordered_map<std::string, std::vector<int>> FProdutosPorItem;
  // The ICMS situation register 54 gives each item written by a register 50 (movement, key, order),
  // which its registers 51 and 53 keep.
  std::unordered_map<std::string, std::string> FCSTDoItem;
  std::string CSTDoItem(int prMovimento, int prChave, int prOrdem) const;
  std::unordered_map<std::string, std::vector<int>> FProdutosPorCabecalho;  // movement and key
  static std::string ChaveProdutoNota(int prMovimento, int prModelo, const std::string& prSerie, int prNumDoc,
                                      const std::string& prCNPJ, int prCodNat);
  static std::string ChaveProdutoItem(int prMovimento, int prChave, int prOrdem);
  // A note is complete at its last register 50 line: its registers 51 and 53 are read then and its
  // product lines written, so that nothing of the file changes it afterwards and its exit may go to
  // the session. Built at the first register 50 dispatched: the last register 50 line of each note
  // (ChaveNota), the register 51 and 53 lines of each note in file order, the lines already read.
  void IndexaNotas();
  void CompletaNota(const std::string& prChaveNota);
  void GravaProdutosNota(int prMovimento, int prChave);
  void QuebraAliquotasNota(int prMovimento, int prChave);
  void GravaProdutosItens(const std::vector<int>& prLinhas);
  static std::string ChaveNotaLinha(const std::string& prLinha, int prTipo);
  bool FNotasIndexadas = false;
  std::unordered_map<std::string, std::vector<int>> FLinhas5153DaNota;
  std::vector<bool> FLinhaLida;
  // The lines of the file (GetLinhasLidas), kept once the file is read and its lists freed.
  int FQtdLinhas = 0;
  // The lines and the lookups of the file's lines and notes freed, once the run has read the file
  // and written every note (the review and the final steps need none of them).
  void LiberaLeitura();
  std::unordered_set<std::string> FNotasAbertas;
  // The exits' packets: notes since the last flush, the packet, the packets sent.
  int FRCLanSai = 0, FPacoteSaidas = 0, FPacotesSaidasEnviados = 0;
  bool FSaidasNaSessao = true;
  void EnviaSaidas();
  // The Simples Nacional bases of the session's exits and readings (a company that opts for it).
  bool EmpresaOptanteSimples();
  void CriaLancamentosSimplesNacional();
  // The register 50 lines already imported, by the hash of their text: the lines of the file they
  // are (compared again as the file gives them), and the text of any other.
  std::unordered_multimap<size_t, int> FListaRegistro50;
  // The register 50 lines the notes' index went through (IndexaNotas), by the hash of their text in
  // its order, each line marked once imported; a line imported outside them goes in the map above.
  std::vector<std::pair<size_t, uint32_t>> FRegistros50PorHash;
  std::vector<bool> FRegistro50Indexado, FRegistro50Marcado;
  std::unordered_set<std::string> FListaRegistro50Texto;
  bool Registro50Importado(const std::string& prLinha) const;
  void MarcaRegistro50(const std::string& prLinha);
  std::unordered_set<std::string> FNotasGravadas;
  // The company's stored notes dated inside the run's period, by direction ("E"/"S"), model,
  // series, number, date and document, read once a run at the first note (NotaGravada).
  std::unordered_set<std::string> FNotasDoPeriodo;
  bool FCarregouNotasDoPeriodo = false;
  void CarregaNotasDoPeriodo();
  // The registry's product of a file code (0: none), asked once a run.
  std::map<std::string, int> FProdutosCodigo;
  // The notes register 50 wrote: their key (ChaveNota) to header key and model number. A key is
  // held packed in 24 bytes (the direction, the date's and the document's digits as numbers with
  // their length, the series' bytes, the number); one that does not pack (a date or document not all
  // digits, a series of more than four characters) is held as its text.
  struct TChaveNotaCompacta {
    uint64_t Documento = 0;
    uint32_t Data = 0;
    int32_t Numero = 0;
    char Serie[4] = {};
    uint8_t TamDocumento = 0, TamData = 0, TamSerie = 0, Entrada = 0;
    bool operator==(const TChaveNotaCompacta&) const = default;
  };
  struct THashChaveNota {
    size_t operator()(const TChaveNotaCompacta& prChave) const noexcept;
  };
  struct TMenorChaveNota {
    bool operator()(const TChaveNotaCompacta& a, const TChaveNotaCompacta& b) const noexcept;
  };
  static bool CompactaChaveNota(const std::string& prChaveNota, TChaveNotaCompacta& prCompacta);
  std::unordered_map<TChaveNotaCompacta, std::pair<int, int>, THashChaveNota> FNotasRegistro50;
  std::map<std::string, std::pair<int, int>> FNotasRegistro50Texto;
  void AnotaNotaRegistro50(const std::string& prChaveNota, int prChave, int prModelo);
  // The place of each note's last register 50 line (IndexaNotas), ordered by the packed key; a key
  // that does not pack by its text.
  std::vector<std::pair<TChaveNotaCompacta, int>> FUltima50DaNota;
  std::unordered_map<std::string, int> FUltima50DaNotaTexto;
  // The place of the last register 50 line of note prChaveNota (-1: none indexed).
  int Ultima50DaNota(const std::string& prChaveNota) const;
  // Once as many notes were completed as half the indexed ones, the places of the complete ones and
  // the IPI of the notes whose lines were all read are dropped (the memory of the run stays flat).
  size_t FNotasCompletas = 0;
  void SoltaNotasCompletas();
  // The communication exits of register 76 by model, series and number (register 77 has no date).
  std::map<std::string, int> FNotasRegistro76;
  TDAOFactory* FTransporteDAO = nullptr;
  TDAOFactory* FCargaDAO = nullptr;
  TDAOFactory* FComunicacaoDAO = nullptr;
  // The types dispatched as their places in cRastro (one byte a line read).
  std::vector<uint8_t> FRastro;
  void Rastro(const char* prTipo);
  int FNotasLidas = 0;
  int FCodTer = 0, FAltCodTer = 0;
  bool FRecusado = false, FCancelado = false;
  std::string FCNPJEmpresa;

  TNaturezaOperacaoMGR* FNaturezas = nullptr;
  TOKA_BASE_TVINCMODESPMGR* FVinculoModEsp = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TTERCEIROMGR* FParticipanteDAO = nullptr;
  TTERCEIRO_REFMGR* FRefParticipanteDAO = nullptr;
  TLancamentoEntradaMGR* FLancamentoEntradaDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaDAO = nullptr;
  TLancamentoItemEntradaMGR* FLancamentoItemEntradaDAO = nullptr;
  TLancamentoItemSaidaMGR* FLancamentoItemSaidaDAO = nullptr;
  // Rows by ICMS rate of the items whose CFOP comes at several rates in a note.
  TDAOFactory* FLancEntVarAliqICMSDAO = nullptr;
  TDAOFactory* FLancSaiVarAliqICMSDAO = nullptr;
  TMovParEntMGR* FMovParEnt = nullptr;
  TMovParSaiMGR* FMovParSai = nullptr;
  TImportacaoLancamentoEntrada* FImportacaoLancamentoEntrada = nullptr;
  TImportacaoLancamentoSaida* FImportacaoLancamentoSaida = nullptr;
  TImportacaoItemLancamentoEntrada* FImportacaoItemLancamentoEntrada = nullptr;
  TImportacaoItemLancamentoSaida* FImportacaoItemLancamentoSaida = nullptr;
  TImportacaoMovProEnt* FImportacaoMovProEnt = nullptr;
  TImportacaoMovProSai* FImportacaoMovProSai = nullptr;
  // Everything the run made on this manager, freed in reverse order by the next run and at the end.
  std::vector<TComponent*> FObjetosRun;
  // DAPI of a company of Minas Gerais: the totals of the items, the company's state, and whether
  // an item's product lines build its rows (they add up to the item). The totals are kept by item
  // (ChaveProdutoItem: movement 0 entries, 1 exits, key and order, with separators: written one
  // after the other, key 1's order 12 and key 11's order 2 would share one total).
  struct TTotaisNotaDapi {
    Currency FvalorContabil, FValorBCIcms;
  };
  std::unordered_map<std::string, TTotaisNotaDapi> FListaTotais;
  bool FEhDeMG = false;
  // The company keeps no IPI (no IPI configuration): its file has no register 51, and an item's IPI
  // is that of its note's register 54 lines (a tax it does not credit).
  bool FForaDoIPI = false;
  // For such a company, per note and CFOP (ChaveProdutoNota): what its register 50 lines hold beyond
  // their base, exempt and other amounts (where another system puts the IPI), the IPI of its
  // register 54 lines found in their other amounts instead (where this program's export puts it),
  // and its lines still to read.
  struct TIPINasLinhas50 {
    Currency Folga, NasOutras;
    int Linhas = 0;
    bool Lido = false;
  };
  // Held by the note and CFOP packed (movement, model, series' bytes, number, the document's digits
  // with their count, nature), in the order of those keys; a key that does not pack (a series of more
  // than four characters, a document not all digits) by its text (ChaveProdutoNota). A note and CFOP
  // whose lines were all read count no line more.
  struct TChaveIPINota {
    uint64_t Documento = 0;
    int32_t Modelo = 0, Numero = 0, Natureza = 0;
    char Serie[4] = {};
    uint8_t TamDocumento = 0, TamSerie = 0, Movimento = 0;
    auto operator<=>(const TChaveIPINota&) const = default;
  };
  static bool CompactaChaveIPINota(int prMovimento, int prModelo, const std::string& prSerie, int prNumDoc,
                                   const std::string& prCNPJ, int prCodNat, TChaveIPINota& prChave);
  std::vector<std::pair<TChaveIPINota, TIPINasLinhas50>> FIPINasLinhas50;
  std::unordered_map<std::string, TIPINasLinhas50> FIPINasLinhas50Texto;
  TIPINasLinhas50* IPINasLinhas50(int prMovimento, int prModelo, const std::string& prSerie, int prNumDoc,
                                  const std::string& prCNPJ, int prCodNat);
  // The value of an item's product rows summed, with the ICMS base the first row gave.
  void SetListaTotaisDapi(int prMov, int prChave, int prOrdem, Currency prVlrItem, Currency prBaseICMS);
  void SetDapiProduto(const TProdutoSintegra& p, TImportacaoMovProPadrao* w, TDAOFactory* prItens, std::string& prItemAnterior);
  // The item's product rows add up to it: its accounting value is their total plus prVlrSomarVlrCont.
  bool GetLancaDapiProdutos(int prMov, int prChave, int prOrdem, Currency prVlrSomarVlrCont, Currency prVlrComparar) const;
};

}  // namespace escrita
