#pragma once
// TDaoSQL: the datasets the Sintegra export builds its registers from, each opened once per run
// for every selected company and the whole range of months, held in memory in the order of the
// fields the builders search it by, then positioned per company, month, state and document (a
// keyed search, then a walk while the key holds); the largest ones (the register-50 and item rows
// of the documents, and the product lines) are held one batch of documents at a time. Detail
// datasets (product lines, transport complements, export data, reading rates) follow their master
// through master-detail links.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCadProMGR;
class TDAOFactory;
class TEdit_Codigo_Search_KVT;
class TEmpresasMGR;
class TLancamentoEntradaMGR;
class TLancamentoSaidaMGR;
class TOKA_BASE_TTABCSTICMSMGR;
class TOKA_EMP_TMOVENTGRFMGR;
class TOKA_EMP_TMOVEXPMGR;
class TOKA_EMP_TMOVEXPNFSAIMGR;
class TOKA_EMP_TMOVINVMGR;
class TOKA_EMP_TMOVPROENTMGR;
class TOKA_EMP_TMOVPROSAIMGR;
class TOKA_EMP_TMOVSAICARTRMGR;
class TOKA_EMP_TMOVSAIEXPMGR;
class TOKA_EMP_TMOVSAIGRFMGR;
class TOKA_EMP_TMOVSAITELCONVMGR;
class TOKA_EMP_TREDZMGR;
class TOKA_EMP_TREDZVARALIQMGR;
class TTextoSQL;
class TUfMGR;

class TDaoSQL : public TComponent {
  KVT_CLASS(TDaoSQL, TComponent)

public:
  // The options of the export screen: purpose, identification of the operations, movements (0
  // entries and exits, 1 entries, 2 exits) and contact as item indexes of their combos; the range;
  // the company edit (handed; its selected codes are the companies); the option not to export the
  // product lines; the inventory date (0: none).
  TDaoSQL(TComponent* prOwner, int prFinalidade, int prIdentificacaoNat, int prExportar, int prContato,
          TDateTime prDataIni, TDateTime prDataFim, TEdit_Codigo_Search_KVT* prCodEmp, bool prNaoExporta,
          TDateTime prDataInv);
  ~TDaoSQL() override;

  // ---- openers (each creates its dataset and fills it; a dataset its movement excludes stays null)
  // The selected companies, each read through SP_CONSULTAEMPRESAS_SIS at the current reference,
  // with the responsible partner and the accountant; in the order of their codes.
  void GetEmpresas();
  void GetCSTICMS();
  // The product links of the selected companies with their units; searched by company and product.
  void GetCadPro();
  // One row per document, item CFOP, variable rate and item rate, with the sums of the items and of
  // their variable-rate rows; prCodUF above 0 keeps the participants of that state. Holding the
  // first batch of the first selected company's documents of the range (see PrimeiroLoteDocumentos).
  void GetLancamentos50(bool prGerarArquivoUF, int prCodUF);
  // One row per item line of a document (entries without models 21 and 22), held as the register-50
  // rows are; then the product lines, the export data of exits, the cargo, telecom and transport
  // complements.
  void GetLancamentos(bool prGerarArquivoUF, int prCodUF);
  // The walk of one of the four document datasets (register 50 and items, of entries and exits) over
  // the documents of company prEmp and month prRef: the dataset holds the documents of consecutive
  // keys of that month, about GetLinhasLoteProdutos item rows (a document is never split), one
  // batch at a time, in the order of the keys. PrimeiroLoteDocumentos reads the first batch and
  // ProximoLoteDocumentos the next one; each answers false when there is none (a dataset not opened,
  // a month without documents, the last batch passed).
  bool PrimeiroLoteDocumentos(TDAOFactory* prDao, int prEmp, int prRef);
  bool ProximoLoteDocumentos(TDAOFactory* prDao);
  // Whether the dataset has a row of company prEmp and month prRef (its batches read until one has).
  bool TemDocumentos(TDAOFactory* prDao, int prEmp, int prRef);
  // The product line datasets, holding the first batch of the first selected company (see
  // GarantaProdutos).
  void GetLancProdutos();
  // The product lines of document prChave of company prEmp (of the exits with prSaida) in their
  // dataset. The dataset holds one batch of the run's product lines at a time: the documents of
  // consecutive keys of one company, about GetLinhasLoteProdutos lines (a document is never split);
  // the batch that starts at prChave is read when the document is not in the one held. The walks
  // of the builders take the documents in the order of their keys, so that a month is read once
  // per walk whatever its size.
  void GarantaProdutos(bool prSaida, int prEmp, int prChave);
  // The lines of a batch (at least 1; 4,000 unless set): the datasets of the runs that start
  // afterwards read batches of that size.
  static void SetLinhasLoteProdutos(int prLinhas);
  static int GetLinhasLoteProdutos();
  void GetLancREG85();
  void GetLancCTR();
  void GetLancTelecomunicacao();
  // The rows by ICMS rate of the items of the exits of communication (models 21 and 22), searched by
  // company, month, key, item order and rate row.
  void GetLancAliquotasComunicacao();
  void GetLancGRF();
  // The readings of the dates of the range (not whole months), with their rates when there are any.
  void GetReducaoZ();
  void GetLanRedZAliquotas();
  void GetLanc60();
  // With one file per state: the states of the participants of the range's documents; otherwise an
  // empty dataset of the state table's columns.
  void GetEstado(bool prGerarArquivoUF);
  // The inventory rows of the month of the inventory date (none without a date).
  void GetLancInventario();
  // The export operations of the company whose export date lies between the days prDiaIni and
  // prDiaFim of month prRef (YYYYMM), with their exit notes; a new dataset on every call.
  TOKA_EMP_TMOVEXPMGR* GetLancREG85MovExp(int prCodEmp, int prRef, int prDiaFim, int prDiaIni);
  // The exit notes of one operation and exit, of a not-cancelled exit with the note's product among
  // its product lines; a new dataset on every call.
  TOKA_EMP_TMOVEXPNFSAIMGR* GetLancREG86MovExp(int prCodEmp, int prChave, int prChaveLan);

  // ---- link switches: the product lines and transport complements of a movement follow its
  // register-50 dataset (by company, month, key and CFOP) or its document dataset (company, month,
  // key).
  void GetLancProMasterField50();
  void GetLancProMasterField50SAI();
  void GetLancProMasterFieldDemais();
  void GetLancProMasterFieldDemaisSAI();

  // ---- options
  int GetFinalidade() const { return FFinalidade; }
  int GetIdentificacaoNat() const { return fIdentificacaoNat; }
  int GetExportar() const { return FExportar; }
  int GetContato() const { return FContato; }
  TDateTime GetDataIni() const { return FDataIni; }
  TDateTime GetDataFim() const { return FDataFim; }
  bool GetNaoExporta() const { return FNaoExporta; }
  TDateTime GetDataInv() const { return FDataInv; }
  // The selected company codes, ascending, each once.
  const std::vector<int>& GetEmpresasSelecionadas() const { return FEmpresas; }

  // ---- datasets (owned; null until opened or when the movement excludes them)
  TEmpresasMGR* GetEmpresa() const { return FEmpresa; }
  TOKA_BASE_TTABCSTICMSMGR* GetCSTICMSDAO() const { return FCSTICMS; }
  TCadProMGR* GetCadProDAO() const { return FCadPro; }
  TLancamentoEntradaMGR* GetDaoLan() const { return FDaoLan; }
  TLancamentoEntradaMGR* GetDaoLan50ENT() const { return FDaoLan50ENT; }
  TOKA_EMP_TMOVPROENTMGR* GetDaoLanProdutos() const { return FDaoLanProdutos; }
  TLancamentoSaidaMGR* GetDaoLanSAI() const { return FDaoLanSAI; }
  TLancamentoSaidaMGR* GetDaoLan50SAI() const { return FDaoLan50SAI; }
  TOKA_EMP_TMOVPROSAIMGR* GetDaoLanProdutosSAI() const { return FDaoLanProdutosSAI; }
  TOKA_EMP_TMOVSAIEXPMGR* GetOKA_EMP_TMOVSAIEXP() const { return FOKA_EMP_TMOVSAIEXP; }
  TOKA_EMP_TMOVSAICARTRMGR* GetDaoLancCTR() const { return FDaoLancCTR; }
  TOKA_EMP_TMOVSAITELCONVMGR* GetOKA_EMP_TMOVTELCONV() const { return FOKA_EMP_TMOVTELCONV; }
  TDAOFactory* GetAliquotasComunicacao() const { return FAliquotasComunicacao; }
  TOKA_EMP_TMOVENTGRFMGR* GetOKA_EMP_TMOVENTGRF() const { return FOKA_EMP_TMOVENTGRF; }
  TOKA_EMP_TMOVSAIGRFMGR* GetOKA_EMP_TMOVSAIGRF() const { return FOKA_EMP_TMOVSAIGRF; }
  TOKA_EMP_TREDZMGR* GetOKA_EMP_TREDZ() const { return FOKA_EMP_TREDZ; }
  TOKA_EMP_TREDZVARALIQMGR* GetOKA_EMP_TREDZVARALIQ() const { return FOKA_EMP_TREDZVARALIQ; }
  TUfMGR* GetEstadoDAO() const { return FEstado; }
  TOKA_EMP_TMOVINVMGR* GetOKA_EMP_TMOVINVDBMGR() const { return FOKA_EMP_TMOVINVDBMGR; }

private:
  int FFinalidade = 0;
  int fIdentificacaoNat = 0;
  int FExportar = 0;
  int FContato = 0;
  TDateTime FDataIni;
  TDateTime FDataFim;
  bool FNaoExporta = false;
  TDateTime FDataInv;
  std::vector<int> FEmpresas;

  TEmpresasMGR* FEmpresa = nullptr;                       // owned
  TOKA_BASE_TTABCSTICMSMGR* FCSTICMS = nullptr;           // owned
  TCadProMGR* FCadPro = nullptr;                          // owned
  TLancamentoEntradaMGR* FDaoLan = nullptr;               // owned
  TLancamentoEntradaMGR* FDaoLan50ENT = nullptr;          // owned
  TOKA_EMP_TMOVPROENTMGR* FDaoLanProdutos = nullptr;      // owned
  TLancamentoSaidaMGR* FDaoLanSAI = nullptr;              // owned
  TLancamentoSaidaMGR* FDaoLan50SAI = nullptr;            // owned
  TOKA_EMP_TMOVPROSAIMGR* FDaoLanProdutosSAI = nullptr;   // owned
  TOKA_EMP_TMOVSAIEXPMGR* FOKA_EMP_TMOVSAIEXP = nullptr;  // owned
  TOKA_EMP_TMOVSAICARTRMGR* FDaoLancCTR = nullptr;        // owned
  TOKA_EMP_TMOVSAITELCONVMGR* FOKA_EMP_TMOVTELCONV = nullptr;  // owned
  TDAOFactory* FAliquotasComunicacao = nullptr;           // owned
  TOKA_EMP_TMOVENTGRFMGR* FOKA_EMP_TMOVENTGRF = nullptr;  // owned
  TOKA_EMP_TMOVSAIGRFMGR* FOKA_EMP_TMOVSAIGRF = nullptr;  // owned
  TOKA_EMP_TREDZMGR* FOKA_EMP_TREDZ = nullptr;            // owned
  TOKA_EMP_TREDZVARALIQMGR* FOKA_EMP_TREDZVARALIQ = nullptr;  // owned
  TUfMGR* FEstado = nullptr;                              // owned
  TOKA_EMP_TMOVINVMGR* FOKA_EMP_TMOVINVDBMGR = nullptr;   // owned
  TOKA_EMP_TMOVEXPMGR* FOKA_EMP_TMOVEXP = nullptr;        // owned, the last one read
  TOKA_EMP_TMOVEXPNFSAIMGR* FOKA_EMP_TMOVEXPNFSAI = nullptr;  // owned, the last one read

  // The batch of product lines a dataset holds: the keys from Ini of company Emp, up to Fim (not
  // included) or every one when AteOFim.
  struct TLoteProdutos {
    bool Lido = false;
    int Emp = 0;
    int Ini = 0;
    int Fim = 0;
    bool AteOFim = false;
  };
  TLoteProdutos FLoteProdutos[2];  // entries, exits
  TDAOFactory* FLimiteLote = nullptr;  // owned, the query of a batch's last key
  // The query of the product lines of the movement, of the batch's keys when prLote is read.
  TTextoSQL ConsultaProdutos(bool prSaida, const TLoteProdutos& prLote) const;
  // Reads into the movement's dataset the batch of company prEmp from key prChave.
  void LeLoteProdutos(bool prSaida, int prEmp, int prChave);

  // The batch of documents a document dataset holds: the keys Ini to Fim (both included) of company
  // Emp; Ultima, the last key of the walk's months.
  struct TLoteDocumentos {
    bool Lido = false;
    int Emp = 0;
    int Ini = 0;
    int Fim = 0;
    int Ultima = 0;
  };
  enum { cLan50Ent = 0, cLanEnt = 1, cLan50Sai = 2, cLanSai = 3 };
  TLoteDocumentos FLoteDocumentos[4];
  int FCodUF = 0;
  const char* FOrdem50 = "BDCODEMP;BDREFLAN;BDCHAVE;BDPREFIXONAT";
  const char* FOrdemItens = "BDCODEMP;BDREFLAN";
  TDAOFactory* DaoDocumentos(int prQual) const;
  int QualDocumentos(TDAOFactory* prDao) const;
  // The condition of a batch's keys on prTabela's columns (none when no batch is read).
  static TTextoSQL RestricaoLote(const TLoteDocumentos& prLote, const char* prTabela);
  TTextoSQL ConsultaLancamentos50(bool prSaida, const TLoteDocumentos& prLote) const;
  TTextoSQL ConsultaLancamentos(bool prSaida, const TLoteDocumentos& prLote) const;
  // Reads the batch from the key Ini of the dataset's batch (the whole of it when no batch is read).
  void LeLoteDocumentos(int prQual);
  // Reads the first batch of company prEmp's documents of months prRefIni to prRefFim.
  bool PrimeiroLote(int prQual, int prEmp, int prRefIni, int prRefFim);
  // The first batch of the first selected company over the range.
  void AbreDocumentos(int prQual);

  // prCampo in the selected companies ("1 = 0" when none is selected).
  TTextoSQL CondicaoEmpresa(const char* prCampo) const;
  // The first and last month of the range (YYYYMM).
  int RefIni() const;
  int RefFim() const;
};

}  // namespace escrita
