#pragma once
// TImportacaoPAFECFMGR: the electronic files of fiscal cash registers (fixed-width records E00 to
// E21 closed by EAD) of one company, for an optional period, staged as the daily readings
// (Redução Z) of each machine with their totals by rate, by nature of operation and (SPED profiles
// B and C) their analytic rows and item totals, the machines of the company, and chained after the
// last file by grand total and coupon number. The review "TfrImportacaoPAFECFTreeView" then opens
// with the machines and readings; its confirmation stores them.
//
// Positions are characters of the file's 8-bit text (a line written in UTF-8 is read as its 8-bit
// text). A file is read line by line; the readings of a file (with their rows by rate, by nature and
// analytic) are held until the file ends and then go to their session tables; the item totals go in
// packets, always between two readings, so where a packet ends never changes a row.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "import/other/uLeiturasArquivoRedZ.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComboBox;
class TfrStatusProcesso;
class TOKA_EMP_TREDZMGR;
class TOKA_BASE_TCADMAQMRCMGR;
class TEmpresasMGR;
class TDAOFactory;
class TCADPRO_VINCMGR;
class TUnidadeMedidaMGR;
class TImportacaoCadProdutos;

// The staged rows of a reading importer's manager and of its staged children sent to their session
// tables in one unit of work (children first) and emptied.
void EnviaArvoreSessaoRedZ(TDAOFactory* prDAO);

// The key of a reading's rate row: company, reading and rate joined by bars. The rate totalisers
// record their row under it and the items at that rate find it there.
std::string ChaveAliquotaRedZ(int prCodEmp, int prChave, Currency prAliquota);

class TImportacaoPAFECFMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoPAFECFMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoPAFECFMGR(TComponent* prOwner);
  ~TImportacaoPAFECFMGR() override;
  static TImportacaoPAFECFMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  void Execute() override;
  void ChamaProcessoTreeView() override;
  void SetListaSessaoDAO() override;
  void CheckWrite() override;
  void SetDadosFinais() override;

  // The files of the run, in order.
  void SetArquivos(const std::vector<std::string>& prArquivos) { FArquivo.FFileList = prArquivos; }
  // Payment condition of the per-CFOP lines and machine type of new machines (item indexes; not
  // handed: cash and ECF).
  void SetEditCondPagto(TComboBox* p) { FEditCondPagto = p; }
  void SetEditTipoMaq(TComboBox* p) { FEditTipoMaq = p; }
  // Natures of taxed, exempt and non-incident sales, of sales under tax substitution and under ISS.
  void SetCodNat(int v) { FCodNatGoods = v; }
  void SetCodNatST(int v) { FCodNatSTEdit = v; }
  void SetCodNatISS(int v) { FCodNatISSEdit = v; }
  void SetProgressBar(TfrStatusProcesso* p) { FStatus = p; }
  // Item totals sent to their session once prLinhas rows are held, always between two readings (0:
  // at every change of reading).
  void SetPacote(int prLinhas) { FPacote = prLinhas; }

  TOKA_EMP_TREDZMGR* GetReducaoZDAO() const { return FReducaoZDAO; }
  // The products the items register (company's links) and their units, held until the review.
  TCADPRO_VINCMGR* GetCadProVincDAO() const { return FCadProVincDAO; }
  TOKA_BASE_TCADMAQMRCMGR* GetMaquinaMRCDAO() const { return FMaquinaMRCDAO; }
  // What the run did.
  int GetLeiturasLidas() const { return FTotRedZ; }
  int GetArquivosLidos() const { return FArquivosLidos; }
  bool GetCancelado() const { return FCancelado; }
  bool GetRecusado() const { return FRecusado; }

  // The header column of a partial totaliser code (upper-cased, trimmed); "" for none.
  static std::string GetFieldNameTotalizadorParcial(const std::string& prCodigo);
  // The item-total order of an item's totaliser (0: none).
  static int GetOrdemTotC425(const std::string& prTotalizador);

private:
  struct TGravadores;
  class TTransacaoLeitura;
  void CriaDAONodos() override;
  void LiberaDAOs();
  void LeArquivo(const std::string& prArquivo);
  void SetDados(const std::string& prLinha);
  void SetDadosE01(const std::string& prLinha);
  void SetDadosE11(const std::string& prLinha);
  void SetDadosMaquinaMRC();
  void SetDadosReducaoZ(const std::string& prLinha, bool prZerada);
  void SetDadosTotalizadores(const std::string& prLinha);
  void SetDadosVariasAliquotas(const std::string& prLinha, int prChave, Currency prValor);
  void SetDadosVarCFOP(int prChave);
  void SetDadosC490(int prChave, int prNat, Currency prICMS, Currency prBase, Currency prOper, Currency prAliq,
                    const std::string& prCST);
  void SetDadosItem(const std::string& prLinha);
  // The registry's product of an item line, registered (or updated) once a run from its code,
  // description and unit; 0 without a code.
  int SetDadosCadastroProdutos(const std::string& prLinha);
  // Profile A: the coupons (E14) and their items (E15), with the coupon's discount and surcharge
  // apportioned onto its items when the company says so; a coupon's items are written when the
  // next record shows its last one.
  void SetDadosDocECF(const std::string& prLinha);
  void SetDadosItemDocECF(const std::string& prLinha);
  void GravaItensCupom();
  int ChaveLeituraItem(int prCOO) const;
  void FimArquivo();
  void EnviaItens(bool prForce);
  void SetAjusteDadosReducaoZ();
  bool PosicionaLeitura(int prChave);
  bool GetDentroPeriodo(TDateTime prData) const;
  bool GetPerfilBC() const { return FCodConfICMSSped > 0 && (FPerfilSped == 1 || FPerfilSped == 2); }
  bool GetPerfilA() const { return FCodConfICMSSped > 0 && FPerfilSped == 0; }
  void Atencao(const std::string& prTexto);

  TComboBox* FEditCondPagto = nullptr;
  TComboBox* FEditTipoMaq = nullptr;
  TfrStatusProcesso* FStatus = nullptr;
  int FCodNatGoods = 0, FCodNatSTEdit = 0, FCodNatISSEdit = 0, FPacote = 0;

  TOKA_EMP_TREDZMGR* FReducaoZDAO = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FMaquinaMRCDAO = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TUnidadeMedidaMGR* FUnidadeMedidaDAO = nullptr;
  TCADPRO_VINCMGR* FCadProVincDAO = nullptr;
  TImportacaoCadProdutos* FImportacaoCadProdutos = nullptr;
  std::unique_ptr<TGravadores> FGravadores;
  // The transaction the run's rows are staged in (nullptr outside Execute).
  TTransacaoLeitura* FTransacao = nullptr;
  std::vector<TComponent*> FObjetosRun;

  // Company parameters.
  std::string FCNPJEmpresa;
  int FCodConfICMSSped = 0, FPerfilSped = 0, FCondPgto = 0, FTipoMaq = 2;
  bool FImportaICMS = true;

  // The current machine and the counters of the last E11 of the file.
  int FNRMAQ = 0, FOrdemMaq = 0, FAltOrdemMaq = 0;
  std::string FSerieMaq, FSerieMaqBruta, FDataEmi, FMaquinaAtualArqDuplicidade;
  int FNumCupFin = 0, FPosCRO = 0, FPosCRZ = 0, FPosCOO = 0;
  Currency FGTE11;
  bool FZerado = true, FVariosDias = false, FFimArquivo = false;
  int FTotRedZ = 0, FArquivosLidos = 0, FContaItens = 0, FChaveItemAnt = 0;
  bool FCancelado = false, FRecusado = false;
  // The current per-CFOP line: nature and amounts.
  int FCodNatVarCFOP = 0;
  Currency FRedBCICMS, FBaseICMS, FAliqICMS, FVlrICMS, FIsentasICMS, FOutrasICMS, FVlrContab;
  std::string FCSTVarCFOP;
  TMaquinasLeiturasRedZ FMaquinas;
  // Readings of the run (machine number, date, CRO, CRZ) to tell duplicates in the files.
  std::set<std::string> FLeiturasRun;
  // The readings of the run in the order they were made, for the items' lookup: serial, key, last
  // COO, date.
  struct TChaveE12 {
    std::string Serie;
    int Chave = 0, COOFin = 0;
    TDateTime Data;
  };
  std::vector<TChaveE12> FMatrizChaveE12;
  // Readings of the current file (key and gross sales), for its initial grand total.
  std::vector<std::pair<int, Currency>> FLeiturasArquivo;
  // Rate rows by ChaveAliquotaRedZ, and per-CFOP and analytic rows counted per reading.
  std::map<std::string, int> FSLAliqC425;
  std::map<int, int> FOrdemVarCFOP, FOrdemC490, FOrdemDocECF;
  // Profile A: the coupons by COO (a COO met again names the later coupon): reading, order, net
  // total, discount and surcharge; the apportionment options; the codes of the regular and
  // cancelled situations and of the "2D" document type; the items of the coupon being read.
  struct TDocEcf {
    int Chave = 0, Ordem = 0;
    Currency Total, Desconto, Acrescimo;
  };
  std::map<int, TDocEcf> FListaNumCOO;
  bool FRatDesc = false, FRatAcre = false;
  int FSitRegular = 0, FSitCancelado = 2, FCodDocFis = 0;
  std::string FDocFis, FDescDocFis;
  struct TItemCupom {
    int COO = 0;
    std::string Linha;
    Currency Valor;
  };
  std::vector<TItemCupom> FItensCupom;
};

}  // namespace escrita
