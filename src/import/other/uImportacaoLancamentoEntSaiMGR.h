#pragma once
// The goods layer of the standard-layout entry import, shared by incoming and outgoing entries: the
// goods columns of the line table (ICMS, IPI, ST, PIS/COFINS, the SPED columns of each document
// model, rate differential), the goods values of the header, the item and the withholding row, the
// per-model SPED data of the entry (C100 written here; C500, D100 and D500 filled for the leaves to
// complete and write) and the rate-differential row of each item. The leaves declare the positions,
// the grouping, the acceptance of a line, the managers and writers, and the review.
//
// Ownership: the managers and writers the leaves create are components of the manager; the
// pointers here are not owned.

#include <string>

#include "import/other/uImportacaoLancamentoPadraoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TBloqueioLancamento_KVT;
class TImportacaoC100Padrao;
class TImportacaoC500Padrao;
class TImportacaoD100Padrao;
class TImportacaoD500Padrao;
class TImportacaoDifAliqPadrao;
class TImportacaoDifAliqPR;
class TLancamentoItemEntSaiMGR;
class TLancamentoPadraoMGR;
class TOKA_EMP_TC195PADRAOMGR;
class TImportacaoMovCCPadrao;
class TOKA_EMP_TMOVCCPADRAOMGR;

class TImportacaoLancamentoEntSaiMGR : public TImportacaoLancamentoPadraoMGR {
  KVT_CLASS(TImportacaoLancamentoEntSaiMGR, TImportacaoLancamentoPadraoMGR)

public:
  explicit TImportacaoLancamentoEntSaiMGR(TComponent* prOwner);
  ~TImportacaoLancamentoEntSaiMGR() override;

  // A transport document's freight indicator of the file as the D100 writer takes it: 9 (no
  // freight) is 3, the writer's place of 9 before July 2012.
  static int GetIndexIndFrete(int prIndicador) { return prIndicador == 9 ? 3 : prIndicador; }
  // The rate-differential kind of the company at the reference (YYYYMM): BDTIPODIF of its latest
  // OKA_BASE_TEMPPARINTEG row, 2 without one.
  int GetDifAliqEmpresa(int prEmpresa, int prReferencia);
  // The company's kind, its 2 replaced by the state's BDDIFALIQPOR (-1 for a state not registered):
  // 0 double base, 1 standard, other values none.
  int GetDifAliqEstado(const std::string& prUF, const std::string& prInscricao, int prEmpresa, int prReferencia);
  int GetDifAliqPor() const { return FDifAliqPor; }
  // Whether the unattended run confirmed its entries.
  bool GetConfirmado() const { return FConfirmado; }
  // The period lock of an unattended run: the header manager's, loaded for the company and the
  // period when the run's managers are made (none in attended runs).
  TBloqueioLancamento_KVT* GetBloqueioLancamento() const { return FBloqueioLancamento; }

protected:
  void CriaDAONodos() override;
  void DefineCdsFieldsLancamento() override;
  void SetCamposLancamentoDAO() override;
  void SetCamposLancamentoItemDAO() override;
  void SetCamposRetencaoDAO() override;
  void SetDadosItemLancamentoDAO() override;
  void SetAliquotasICMS_ISS() override;
  // A stored entry of the company with the line's number, model, species and series (and, for
  // incoming entries, the line's participant document). An attended run skips it ("já lançada na
  // empresa"): its review may still be abandoned. An unattended run stages the file's entry in its
  // place; the stored one is removed once the file's is confirmed (SubstituiGravados).
  bool LancamentoJaGravado() override;
  std::string ChaveAcessoLinha() const;
  void SetDadosLancamentoDAO() override;
  // A run that stages its entries in the session: the entries held go there once the packet holds
  // FPacoteSessao of them (prFim: whatever it holds).
  void DescarregaPacote(bool prFim) override;
  // Sends the entries held, with every staged row under them, to the session in one unit of work and
  // drops them from memory (the incoming leaf's header manager also checks each header on the way).
  virtual void EnviaPacote();
  // Whether the run's entries are staged in the session (else held in memory until the review).
  bool NaSessao() const;
  // Whether the run has no one at a screen (capture service, scheduler, client files).
  bool SemTela() const;
  // The items' cost-centre writer on prLinhas (the kind's lines, owned by the leaf, as the writer
  // is) for the company's cost-centre plan at the start of the period, and the rows of its table
  // under the item manager (FCentroCustoDAO), stored with the items.
  TImportacaoMovCCPadrao* CriaCentrosDeCusto(TOKA_EMP_TMOVCCPADRAOMGR* prLinhas);
  // Removes a stored entry of the company through its header manager, as the entry screen does.
  virtual void ExcluiLancamentoGravado(int /*prChave*/) {}
  // The removal through the header and item managers of the leaf's kind: the header with its
  // items, registers and postings.
  template <class TCabecalho, class TItens>
  void ExcluiPelosGerentes(int prChave) {
    TComponent wDono(nullptr);
    auto* wCab = TCabecalho::CreateMgr(&wDono, true);
    auto* wItens = TItens::CreateMgr(wCab, true);
    wItens->Inicializa();
    TTextoSQL q("select * from ");
    q.Identificador(wCab->GetTableName()) << " where BDCODEMP = " << FCodEmp << " and BDCHAVE = " << prChave;
    wCab->CommandText(q.Texto());
    TTextoSQL i("select * from ");
    i.Identificador(wItens->GetTableName()) << " where BDCODEMP = " << FCodEmp << " and BDCHAVE = " << prChave
                                            << " order by BDORDEM";
    wItens->CommandText(i.Texto());
    wCab->First();
    if (!wCab->Eof()) wCab->Delete();
  }
  // Whether the stored entry is the same only with the same participant (incoming entries).
  virtual bool JaGravadoPorParticipante() const { return false; }
  // By the entry's model: 1, 4, 55, 65 C100; 6, 28, 29 C500; 8, 57, 63, 67 D100; 21, 22 D500.
  void SetDadosSpedCabecalhoNota() override;
  // ---- per-model SPED data ----
  // Writes the entry's C100 row (freight indicator, freight, insurance, other expenses, PIS and
  // COFINS totals, rounded to 2 decimals).
  virtual void SetDadosC100();
  // Fill the writer; the leaves complete and write the row.
  // C500 (energy, water, gas): consumption class, charges of others, supplied value, complementary
  // information, connection type (the file's minus 1), voltage group, PIS and COFINS.
  virtual void SetDadosC500();
  virtual void SetDadosD100();
  // D500 (communication): account, complementary information, services, non-taxed services, other
  // expenses, charges of others, PIS and COFINS, subscriber type (the file's minus 1).
  virtual void SetDadosD500();
  // The item's rate-differential row, by the kind in force for the company's state.
  void SetDadosDifAliq();
  // The company's flag of its inconsistency-action plan (TRUE/FALSE), read once per run.
  bool AcaoVerdadeira(const std::string& prColuna);
  // The ICMS-relief discount R of the line onto the item: discount + R, accounting value − R, each
  // positive exempt or other amount of ICMS and IPI − R, never below 0.
  void DescontaICMSDesonerado(Currency prR);
  // Unattended runs (scheduler, client files): the header manager's period lock, loaded once for
  // the company and the run's period; its checks at the review leave entries of a locked period out.
  void CriaBloqueioLancamento(TLancamentoPadraoMGR* prCabecalho);
  // The model of the entry written last (its header manager's BDMODELO), 0 when none.
  int ModeloLancamento() const;
  // The review of the run's entries, kept by header manager prCabecalho: an unattended run (capture
  // service, scheduler, client files) confirms them without a screen, never those of a cancelled or
  // refused run; an attended one opens review screen prTela, or says there is nothing to import.
  void RevisaLancamentos(TDAOFactory* prCabecalho, const char* prTela);

  TImportacaoC100Padrao* FImportacaoC100 = nullptr;
  TImportacaoD100Padrao* FImportacaoD100 = nullptr;
  TImportacaoC500Padrao* FImportacaoC500 = nullptr;
  TImportacaoD500Padrao* FImportacaoD500 = nullptr;
  TImportacaoDifAliqPadrao* FImportacaoDifAliq = nullptr;
  TImportacaoDifAliqPR* FImportacaoDifAliqPR = nullptr;
  TOKA_EMP_TC195PADRAOMGR* FOKA_EMP_TC195DAO = nullptr;
  TBloqueioLancamento_KVT* FBloqueioLancamento = nullptr;
  int FDifAliqPor = -1;
  bool FConfirmado = false;
  std::string FUFEmpAnterior;
  // The values the goods values above set on the item, for the relief discount.
  Currency FDescontoItem, FVlrContabItem, FIsentasICMS, FOutrasICMS, FIsentasIPI, FOutrasIPI;

private:
  // The stored entries the file replaces: the stored key, the condition that finds the entry, its
  // number; the file's entry staged under FChave.
  struct TSubstituicao {
    int Gravada = 0;
    TTextoSQL Condicao;
    std::string Numero;
  };
  // After the confirm: each stored entry whose replacement was stored goes; one line each.
  void SubstituiGravados();
  std::vector<TSubstituicao> FSubstituicoes;
  TSubstituicao FSubstituicaoPendente;
  // Whether the company had any stored entry of the manager's table when the run began (-1: not
  // looked yet). The walk stores none (it stages them), so a company without any finds none per entry.
  int FEmpresaTemGravados = -1;
  std::vector<std::pair<std::string, bool>> FAcoes;
  // Whether a nature posts a double-base differential (BDLANDIFALIQNAT), read once per run each.
  bool NaturezaLancaDifAliq(int prNatureza);
  std::vector<std::pair<int, bool>> FNaturezasDifAliq;
};

}  // namespace escrita
