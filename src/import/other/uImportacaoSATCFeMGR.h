#pragma once
// TImportacaoSATCFeMGR: the import of CF-e SAT coupons (model 59) of one company from their XML
// files. The CF-e reader gives the coupons, items, products and the cancellations whose coupon was
// not read; each coupon of the period becomes an exit staged in the exits' session with its item
// and product lines, the SAT device that issued it (provisional codes 1, 2 ... of the run) and the
// products it sells. Cancellations of coupons of the run cancel their exits; the others go to the
// server's cancellation step with their own file and date. Before the review the session's exits
// without a participant take the default one and a Simples Nacional optant gets the bases of its
// exits. Unattended runs (kinds 1 to 3) complete the session themselves; interactive ones hand it to
// the host's review ("TfrImportacaoSpedTreeView").

#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCFeExtractorKVT;
class TCFE;
class TItem;
class TProduto;
class TClientDataSet;
class TEmpresasMGR;
class TNaturezaOperacaoMGR;
class TTERCEIROMGR;
class TCADPRO_VINCMGR;
class TUnidadeMedidaMGR;
class TLancamentoSaidaMGR;
class TLancamentoItemSaidaMGR;
class TOKA_EMP_TMOVPROPADRAOMGR;
class TOKA_BASE_TEQUIPASATMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TImportacaoLancamentoSaida;
class TImportacaoItemLancamentoSaida;
class TImportacaoMovProSai;
class TImportacaoCadProdutos;
class TTPARGERMGR;
class TStringList;

// The cancellation of a coupon that the run did not read, for the server's step.
struct TCancelamentoCFe {
  std::string FChave;    // masked access key
  std::string FArquivo;  // the cancellation's own file, without folder
  TDateTime FData;       // the cancellation's own date
};

class TImportacaoSATCFeMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR, public IImportacaoKVT {
  KVT_CLASS(TImportacaoSATCFeMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoSATCFeMGR(TComponent* prOwner);
  ~TImportacaoSATCFeMGR() override;
  static TImportacaoSATCFeMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  bool ImplementouTorvane() const { return true; }

  // ---- settings of the run (the facade's and the host's) ----
  void SetChamarThreeview(bool prChamar) { FChamarThreeview = prChamar; }
  bool GetChamarThreeview() const { return FChamarThreeview; }
  // The nature of the item line of a cancelled coupon (its digits).
  void SetCodNat(int prCodNat) { FCodNat = prCodNat; }
  int GetCodNat() const { return FCodNat; }
  // The default participant of the coupons (the consumer).
  void SetTer(int prCodTer) { FCodTer = prCodTer; }
  int GetTer() const { return FCodTer; }
  // The original access keys of a re-import of inconsistent files: JSON object text, entry key (as
  // text) -> access key. Kept, not owned.
  void SetDicionarioDeChave(const std::string& prDicionario);
  // Entry key (decimal text) -> masked access key of every coupon written (JSON object text).
  std::string GetDicionarioChaves() const { return FDicionarioChavesAcesso.dump(); }
  void SetImportandoInconsistentes(bool prImportando) { FImportandoInconsistentes = prImportando; }
  bool IsImportandoInconsistentes() const { return FImportandoInconsistentes; }
  void SetSomenteLeitura(bool prSomenteLeitura) { FSomenteLeitura = prSomenteLeitura; }
  bool GetSomenteLeitura() const { return FSomenteLeitura; }
  void SetCriaNodos(bool prCria) { FCriaNodos = prCria; }
  void SetQtdNotas(int prQtd) { FQtdNotas = prQtd; }
  // The files of the run (full paths); in a re-import each carries the integer whose decimal text
  // names its original key in the dictionary.
  struct TArquivoCFe {
    std::string FCaminho;
    int FChaveOriginal = 0;
    std::string FChaveAcesso;  // written by the run: the masked key of the coupon read from the file
  };
  void SetListaArquivos(std::vector<TArquivoCFe> prLista) { FListaXML = std::move(prLista); }
  const std::vector<TArquivoCFe>& GetListaArquivos() const { return FListaXML; }
  // The status frame of the caller (not owned).
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatusChamador = prStatus; }

  // What the run learnt: the company's CNPJ (digits) and the issue date of the last coupon read.
  std::string FCNPJEmitente;
  TDateTime FDataDFE;

  // ---- the run ----
  void Execute() override;
  void IniciaProcesso() { Execute(); }
  // The managers for an automatic confirmation; an automatic run completes its session first.
  std::vector<TDAOFactory*> PreencheListaDao();
  bool ExisteRegistroParaImportar();
  void ChamaProcessoTreeView() override;
  // After the server updated the session: the exits without participant take the default one, the
  // registry's products the taxes of their last product line, the exits are read again.
  void CarregaRegistrosDaosHugeFile() override;
  void AtualizaTributosProdutos();
  // Before confirmation: extra cancellations, the server's cancellation step, the Simples Nacional
  // bases of an optant.
  void SetDadosFinais() override;
  void SetListaSessaoDAO() override;
  TInconsistencias_KVT* GetInconsistenciasKVT() const { return FInconsistencias; }
  bool GetCancelado() const { return FCancelado; }

  // IImportacaoKVT
  void ExecutaImportacaoKVT() override { Execute(); }
  std::vector<TDAOFactory*> GetListaDAOImportacao() override { return PreencheListaDao(); }
  bool GetCanceladoKVT() const override { return FCancelado; }

  // ---- the managers of the run (owned) ----
  TLancamentoSaidaMGR* GetLancamentoSaidaDAO() const { return FLancamentoSaidaDAO; }
  TOKA_BASE_TEQUIPASATMGR* GetEquipSatCFeDAO() const { return FEquipSatCFeDAO; }
  // The cancellations of coupons the run did not read, as the server step received them.
  const std::vector<TCancelamentoCFe>& GetCancelamentosServidor() const { return FCancelamentos; }

  // The capture-service log of a run (under the data folder, behind its marker).
  static std::string GetArquivoLogPulvo();
  static std::string GetMarcadorLogPulvo();

protected:
  void CriaDAONodos() override;

private:
  void Libera();
  void GravaLote(bool prUltimo);
  void SetRegistroDAO(bool prUltimo);
  int SetDadosMaquinaSATCFe(const TCFE& prCFe, TDateTime prEmissao);
  void SetDadosItens(const TCFE& prCFe, int prChave);
  void SetDadosItemCFeCanc(const TCFE& prCFe, int prChave);
  int SetDadosProdutos(const std::string& prCodigo);
  const TProduto* ObjetoProdutoCFe(const std::string& prCodigo) const;
  void MarcaComplementar(int prChave, int prNumero);
  void PreencheEventosDeCancelamento();
  void AdicionaCancelamentoServidor(const std::string& prChave, const std::string& prArquivo, TDateTime prData);
  void CarregaChavesGravadas();
  void CancelarInutilizarLancamentos();
  void CheckWrite(TDAOFactory* prDAO, int& prContador, bool prForce);
  void AddLogPulvo(const std::string& prTexto);
  void GravaLogPulvo();
  bool LogPulvoAtivo() const;
  TDateTime DataCFe(const std::string& prAAAAMMDD) const;

  bool FChamarThreeview = false;
  bool FCriaNodos = true;
  bool FSomenteLeitura = false;
  bool FImportandoInconsistentes = false;
  bool FCancelado = false;
  bool FComplementar = false;
  bool FSessaoCompleta = false;
  int FCodNat = 0;
  int FCodTer = 0;
  int FQtdNotas = 0;
  int FProgressao = 0;
  int FChaveAnt = 0;
  int FGetCfop = 0;
  int FCODEQUIPSATCOUNT = 0;
  int FCountEquipSatCfe = 0, FCountProduto = 0, FCountLancSaida = 0;
  bool FZeraCancelada = false;
  bool FProdutosSessao = false;
  std::vector<TArquivoCFe> FListaXML;
  nlohmann::json FDicionarioChavesOriginal = nlohmann::json::object();
  nlohmann::json FDicionarioChavesAcesso = nlohmann::json::object();
  std::vector<TCancelamentoCFe> FCancelamentos;
  // The access keys (digits) of the company's stored coupons.
  std::set<std::string> FChavesGravadas;
  // The access keys (digits) of the coupons the run has written.
  std::unordered_set<std::string> FChavesDaExecucao;
  // The registry code of each product code the run wrote.
  std::unordered_map<std::string, int> FProdutosDaExecucao;
  std::vector<std::string> FLogPulvo;
  bool FLogPulvoCarregado = false;
  TfrStatusProcesso* FStatusChamador = nullptr;  // handed

  // Default participant, read once per run.
  struct TParticipantePadrao {
    int FCodigo = 0;
    std::string FCNPJ, FIE, FNome, FUF;
  } FParticipante;

  // Owned (freed by Libera and the destructor).
  std::unique_ptr<TCFeExtractorKVT> FCFeExtractorKVT;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TOKA_BASE_TEQUIPASATMGR* FEquipSatCFeDAO = nullptr;
  TTERCEIROMGR* FTerceiroDAO = nullptr;
  TNaturezaOperacaoMGR* FNaturezaOperacaoDAO = nullptr;
  TCADPRO_VINCMGR* FCadPro_VincDAO = nullptr;
  TUnidadeMedidaMGR* FUnidadeMedidaDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoSaidaDAO = nullptr;
  TLancamentoItemSaidaMGR* FLancamentoItemSaidaDAO = nullptr;
  TOKA_EMP_TMOVPROPADRAOMGR* FOKA_EMP_TMOVPROSAIDAO = nullptr;  // child of the item lines
  TLancamentoSaidaMGR* FLancamentoSaidaCancDAO = nullptr;
  TLancamentoSaidaMGR* FLancamentoInutDAO = nullptr;
  TImportacaoLancamentoSaida* FImportacaoLancSaida = nullptr;
  TImportacaoItemLancamentoSaida* FImportacaoItemLancSaida = nullptr;
  TImportacaoMovProSai* FImportacaoMovProSai = nullptr;
  TImportacaoCadProdutos* FImportacaoCadProdutos = nullptr;
  TTPARGERMGR* FParGer = nullptr;
  std::unique_ptr<TClientDataSet> FCdsNotaCancelada;
  std::vector<TComponent*> FObjetosRun;
};

}  // namespace escrita
