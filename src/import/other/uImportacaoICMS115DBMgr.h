#pragma once
// TImportacaoICMS115DBMGR: the import of the Convênio ICMS 115/03 file sets of one company (energy,
// communication and telecommunication documents, models 06, 21 and 22). A set of one series and
// month is a control file ("C"), a registry file ("D", one consumer or subscriber a line), a master
// file ("M", one document a line) and an item file ("I", one document item a line), fixed-width
// text of 8 bits a character. The files of the chosen folder whose reference month lies in the
// period are read in the order C, D, M, I: the registry lines become participants; the master and
// item files are first indexed (each document's lines by their position in the file), then each
// master becomes an exit with its C500 (model 6) or D500 and D530 rows (21, 22), and each item of a
// listed document a product line with its item line and its C510 or D510 row. Documents are
// written in the master file's order, each with all its masters and items, and staged in the exits'
// session in packets of documents, so the run holds one packet's rows at a time. A master
// of situation "S" or "R" cancels its document (zero values with ZERANFCANCELADA). Before the
// review, exits without participant take their document's, a Simples Nacional optant gets the bases
// of its exits; unattended runs hand the session to the review utility without a screen.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TEmpresasMGR;
class TNaturezaOperacaoMGR;
class TTERCEIROMGR;
class TTERCEIRO_REFMGR;
class TCADPRO_VINCMGR;
class TUnidadeMedidaMGR;
class TLancamentoSaidaMGR;
class TLancamentoItemSaidaMGR;
class TOKA_EMP_TMOVPROPADRAOMGR;
class TOKA_EMP_TC500SAIDBMGR;
class TOKA_EMP_TD500SAIDBMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_BASE_TTABTIPOSERTFMGR;
class TImportacaoCadTerceiros;
class TImportacaoCadProdutos;
class TImportacaoLancamentoSaida;
class TImportacaoItemLancamentoSaida;
class TImportacaoMovProSai;
class TImportacaoC500Sai;
class TImportacaoD500Sai;
class TImportacaoC510_D510;
class TTPARGERMGR;
class TfrStatusProcesso;

// Which files of the set a run reads (core/uYKTypes.h): tlTodos "Todos (D, M e I)", tlSohPart
// "Dados cadastrais (D)", tlTdMenosPart "Lançamentos (M e I)".
enum TTipoArquivoIcms115 : int;

// A document of the run: its exit and participant.
struct TLancSaida {
  int FChaveLanc = 0;
  int FCodTer = 0;
  int FAltCodTer = 0;
  std::string FNrTerminal;
  std::string FNomeTer;
  std::string FCGCTer;
  bool FDocCancelado = false;
};

class TImportacaoICMS115DBMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoICMS115DBMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoICMS115DBMGR(TComponent* prOwner);
  ~TImportacaoICMS115DBMGR() override;
  static TImportacaoICMS115DBMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  bool ImplementouTorvane() const { return true; }

  // ---- settings ----
  // The folder of the set (its files are the chooser's).
  void SetPasta(const std::string& prPasta);
  void SetEspecie(const std::string& prEspecie) { FEspecie = prEspecie; }
  void SetArquivos(TTipoArquivoIcms115 prTipo) { FArquivos = prTipo; }
  void SetChamarThreeview(bool prChamar) { FChamarThreeview = prChamar; }
  // The caller's status frame (not owned).
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatusChamador = prStatus; }
  // Documents staged in the session at a time, each with its items and rows (0: 200).
  void SetPacote(int prPacote) { FPacote = prPacote; }

  // ---- the run ----
  void Execute() override;
  void IniciaProcesso() { Execute(); }
  // True when the run must stop (its message was given).
  bool ValidaArquivos();
  void ChamaProcessoTreeView() override;
  void CarregaRegistrosDaosHugeFile() override;
  void SetDadosFinais() override;
  void SetListaSessaoDAO() override;
  bool ExisteRegistroParaImportar();
  std::vector<TDAOFactory*> PreencheListaDao();
  TInconsistencias_KVT* GetInconsistenciasKVT() const { return FInconsistencias; }
  bool GetCancelado() const { return FCancelado; }

  // What the run read: the layout year of the set, the files in reading order, the lines read.
  int GetAnoLayout() const { return FAnoLayout; }
  const std::vector<std::string>& GetArquivosLidos() const { return FArquivosLidos; }
  int GetLinhasLidas() const { return FLinhasLidas; }
  TLancamentoSaidaMGR* GetLancamentoSaidaDAO() const { return FLancamentoSaidaDao; }

  // The participant document of a record's first 14 characters.
  static std::string CNPJPrimeiro(const std::string& prDocumento);
  // An amount field with two implied decimals (a field that holds no number raises).
  static Currency GetValorFormatado(const std::string& prTexto);
  // A PIS or COFINS rate field with four implied decimals.
  static Currency GetAliquotaFormatado(const std::string& prTexto);
  // The type letter, the layout year (2016 or 2017, 0: not a file of the layout) and the reference
  // month (yyyymm) of a file name without folder.
  static bool DadosNomeArquivo(const std::string& prNome, char& prTipo, int& prAno, int& prReferencia);

protected:
  void CriaDAONodos() override;

private:
  void Libera();
  void FiltraArquivos(std::vector<std::string>& prArquivos);
  // A registry file is written as it is read; a master or item file is indexed (each document's
  // lines by their position), its documents written later by LeDocumentos.
  void LeArquivo(const std::string& prArquivo, char prTipo);
  // The indexed documents written in packets, each with its masters and items.
  void LeDocumentos();
  int PacoteDocumentos() const;
  // The document a master or an item line belongs to (issue date, model, series, number).
  std::string ChaveMestre(const std::string& prLinha) const;
  std::string ChaveItem(const std::string& prLinha) const;
  void SetDadosCadastrais(const std::string& prLinha);
  // Whether the registry holds a participant of the document (its digits), read once per run.
  bool TerceiroGravado(const std::string& prDocumento);
  void SetDadosMestre(const std::string& prLinha);
  void SetDadosItens(const std::string& prLinha, TLancSaida& prDocumento);
  void SetDadosD530(const std::string& prLinha, int prChave);
  void DeducaoItem(const TLancSaida& prDocumento, Currency prValor);
  void GravaParticipantes(bool prForca);
  void GravaLancamentos(bool prForca);
  void GravaProdutos(bool prForca);
  void GravaItens(bool prForca, int prChaveProx);
  int Pacote(TDAOFactory* prDAO) const;
  std::string Campo(const std::string& prLinha, int prPos, int prTam) const;
  TDateTime Data(const std::string& prAAAAMMDD) const;
  int Referencia() const;

  std::string FPasta;
  std::string FEspecie = "NFST";
  TTipoArquivoIcms115 FArquivos{};
  bool FChamarThreeview = false;
  bool FCancelado = false;
  int FPacote = 0;
  int FAnoLayout = 0;
  bool FZerarDocCancelado = false;
  bool FEhDoSped = false;
  int FChaveLancAnt = 0, FOrdemD530 = 0, FChaveItemAnt = 0;
  int FRcLancamento = 0, FRcItem = 0, FRcParticipante = 0, FRcProduto = 0;
  int FLinhasLidas = 0;
  std::vector<std::string> FArquivosLidos;
  // The documents of the current packet.
  std::map<std::string, TLancSaida> FListaNotas;
  // The index of the master and item files: a line is its file (in FArquivosIndice) and offset.
  struct TPosicaoLinha {
    int FArquivo = 0;
    long long FPosicao = 0;
  };
  std::vector<std::string> FArquivosIndice;
  std::vector<std::string> FOrdemDocumentos;
  std::unordered_map<std::string, std::vector<TPosicaoLinha>> FMestresDocumento, FItensDocumento;
  std::set<std::string> FListaTerceiro;
  // The run's products: file code → registry code (0 when the registry gave none).
  std::map<std::string, int> FListaProdutos;
  // The documents (digits) the participant registry holds, read once per run.
  std::set<std::string> FTerceirosGravados;
  bool FTerceirosGravadosLidos = false;
  // The company's stored documents of the layout's models: model|series|number|yyyymmdd.
  std::set<std::string> FNotasGravadas;
  bool FNotasGravadasLidas = false;
  std::map<std::string, std::string> FParticipantesImportadosIE;
  TfrStatusProcesso* FStatusChamador = nullptr;

  // Owned (freed by Libera and the destructor).
  std::vector<TComponent*> FObjetosRun;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TNaturezaOperacaoMGR* FNaturezas = nullptr;
  TUnidadeMedidaMGR* FUnidadeMedidaDAO = nullptr;
  TTERCEIROMGR* FParticipanteDAO = nullptr;
  TTERCEIRO_REFMGR* FRefParticipanteDAO = nullptr;
  TCADPRO_VINCMGR* FCadPro_VincDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaDao = nullptr;
  TLancamentoItemSaidaMGR* FLancamentoItemSaidaDAO = nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* FOKA_EMP_TMOVPROSAIDAO = nullptr;
  TOKA_EMP_TC500SAIDBMGR* FOKA_EMP_TC500SAIDAO = nullptr;
  TOKA_EMP_TD500SAIDBMGR* FOKA_EMP_TD500SAIDAO = nullptr;
  TOKA_BASE_TTABTIPOSERTFMGR* FOKA_BASE_TTABTIPOSERTFSql = nullptr;
  TTPARGERMGR* FParGer = nullptr;
  TImportacaoCadTerceiros* FImportacaoCadTerceiros = nullptr;
  TImportacaoCadProdutos* FImportacaoCadProdutos = nullptr;
  TImportacaoLancamentoSaida* FImportacaoLancamentoSaida = nullptr;
  TImportacaoItemLancamentoSaida* FImportacaoItemLancamentoSaida = nullptr;
  TImportacaoMovProSai* FImportacaoMovProSai = nullptr;
  TImportacaoC500Sai* FImportacaoC500Sai = nullptr;
  TImportacaoD500Sai* FImportacaoD500Sai = nullptr;
  std::unique_ptr<TImportacaoC510_D510> FImportacaoC510_D510;
};

}  // namespace escrita
