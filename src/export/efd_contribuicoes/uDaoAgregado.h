#pragma once
// The shared data source of one EFD Contribuições run: the period, the company filters of the
// selection and of the current company, the registries loaded once per run (companies, export
// parameters, cities, accountants, natures, products), the datasets the stages load per company,
// the run's account and cost-centre collector and the small SQL fragments and lookups the loaders
// share. Every filter is kept as typed codes and written with the alias of its statement.

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uFiltroEmpresas.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCidadeMGR;
class TOKA_EMP_TMOVDEMRETMGR;
class TOKA_EMP_TF500SAIMGR;
class TDAOFactory;
class TEmpresasMGR;
class TOKA_INT_TSPED_PIS_COFINSMGR;
class TSQLMGR;
class TTextoSQL;

namespace contribuicoes {

class TDaoM200;
class TDaoProduto;
class TGuardaCodigo;
class TOKA_EMP_TAJUSTEEFDCMGR;
class TOKA_EMP_TRET1800GERMGR;
class TOKA_EMP_TMOVFINI100MGR;
class TBlocoF;
class TOKA_EMP_TMOVFIN_I200MGR;
class TDonoBlocos;

// The registries of the framework the data source loads (query managers over their tables).
class TTEMPRESAS_SCPMGR;
class TCentrosMGR;
class TContasPlanosMGR;
class TOKA_EMP_TBEMMGR;

class TDaoAgregado : public TComponent {
  KVT_CLASS(TDaoAgregado, TComponent)

public:
  // prWhereTotal: the companies of the whole selection (companies and their branches); prCodEmp:
  // the selection, whose rows give BDCODEMP and BDISSCP ('TRUE' for an SCP); the SCPs of the
  // selection are read from it here.
  TDaoAgregado(TComponent* AOwner, std::vector<int> prWhereTotal, TDateTime prDataIni, TDateTime prDataFim,
               TDAOFactory* prCodEmp);
  ~TDaoAgregado() override;

  // The company of the current row of the companies dataset (0 without one).
  int GetCodEmpAtual();
  // The company of the current row of the selection (0 without one).
  int GetCodEmpSelecao();
  // Empties the accounts and cost centres collected for the company just written.
  void Limpa0500();

  // ---- shared fragments and lookups
  // " join VW_INT_SPEDPISCOFINS_REF empaux on (<alias>.bdcodemp = empaux.bdcodemp and
  // empaux.bdsomenteblocop <> 'TRUE') ": companies with parameters in force that file more than
  // block P.
  static void GetSQLIntSped(TTextoSQL& w, const std::string& prTab);
  // The posting of the other document of alias x, as alias ld (left joins): the smallest key among
  // its links of the operation's formula on the side of its operation (credit for revenue, debit
  // for an acquisition), else among all its links whose posting exists.
  static TTextoSQL JuncaoLancamentoDemaisDoc();
  // " INNER JOIN TMP_EMPRESAS_SELECT ON (TMP_EMPRESAS_SELECT.BDCODEMP = <alias>.BDCODEMP) ".
  static void GetInnerJoinEmpTmp(TTextoSQL& w, const std::string& prApelido);
  // The rows of oka_emp_tmov<prMov> ("SAI", "SER", "DEMAISDOC_F100") of the current company filter
  // whose company's general parameters in force at the row's reference take revenue on the cash
  // basis (the column prTipoApuracao equal to 1), as a select over the derived table aux. Only the
  // three columns BDTIPOAPURACAO, BDTIPOAPURACAORET and BDTIPOAPURACAORETIR and those three tables
  // are accepted; anything else raises.
  void GetSqlMovimentoRegCaixa(TTextoSQL& w, const std::string& prMov, bool prTipLan0,
                               const std::string& prTipoApuracao) const;
  // The participants with the version of TTERCEIRO_REF in force at the start month (the latest not
  // after it, else the earliest), as a parenthesized derived table.
  void GetSQLTerceiros(TTextoSQL& w) const;
  // A value as an SQL number with two decimals and a point (1234.5 -> "1234.50").
  static std::string GetValorCur(Currency prValor);
  // "9999999" abroad (prex, or a city of state EX); empty for a city not registered; else its
  // IBGE code with seven digits. Loads the cities when they are not loaded yet.
  std::string GetCidadeIBGE(int prcodcid, bool prex);
  // Whether only documents with PIS/COFINS are exported in the direction (1 exits, 0 entries).
  bool GetExportaNFComVal(int prEntSai);
  // The code exported of the current company's activity indicator; empty when unknown.
  std::string GetIndAtvPreponderante();
  // The nature of revenue (its three-digit number, as M410/M810 take it) of the row prCodigo of the
  // natures' table, the row the documents keep; empty for no row.
  std::string GetNaturezaReceita(const std::string& prCodigo);
  // The sum of the branch-revenue rows (type 73) of the company from the current row of the block
  // P branch dataset on.
  Currency GetValorFatAtvBlocoP(int prCodEmp);

  // ---- registry and account loaders
  // The companies of the selection (and the ostensive companies of its SCPs under the SCP's code),
  // at the start month, ordered by code.
  void SetDAOEmpresas();
  // The SCPs of the current company (register 0120), none for a legal nature of 2 or less, at most
  // one for 5; then the links with their incidence.
  void SetDAOEmpresasSCP(int prIndNatPJ);
  void SetDAOEmpresasSCPAux();
  // The export parameters of the selection; the companies of prListaEmp without them are named in
  // one warning (eleven at most, then "...").
  void SetDAOIntEmpresa(const std::vector<int>& prListaEmp);
  void SetDAOCidade();
  void SetDAOContabilista();
  TDAOFactory* GetDaoCFOP();
  // The products of the selection's companies, with the history of the month before the start.
  TDAOFactory* GetDaoProduto();
  // The accounts collected for register 0500, as rows of the current company.
  void SetDaoCodigosContasContab();
  // The cost centres collected for register 0600; a company without cost-centre plan is an error of
  // the run's list (the export goes on).
  void SetDaoCodigosCentroCustos();
  // The fixed-asset rows of the current company (registers F120/F130).
  void SetDaoBensLancamentos(bool prExportaPorSCP);
  // The block P adjustments (register type 5) of the period of the current company.
  void SetDaoLanAJUSTEEFDC();
  // The DARF payments of M205 and M605 for the current filter.
  void SetDaoM200();

  // ---- document datasets
  // The incoming (SetDAOLancamentoEntrada) and outgoing goods documents of the company code given
  // (or an SCP's code), one row per product line, with their complementary texts; a document the
  // walk takes whole as a C100 comes as one row (BDPORDOCUMENTO 1), its product lines in the
  // dataset's lines (TDaoLanBlocoC::GetDaoLinhas, opened with it, read in the same order; an export
  // by SCP has no such document, and its lines dataset opens with no row). Without the
  // separate-documents criterion (BDCODCRIT 3) they open with every column and no row; so do the
  // incoming ones of an exclusively cumulative incidence (BDINCTRIB 1). With prSoAvanco the rows are
  // read as the walk advances, each document's rows held while it is under the cursor (the walk of
  // the export: a period's product lines are never all in memory).
  void SetDAOLancamentoEntrada(int prCodEmp, bool prSoAvanco = false);
  void SetDAOLancamentoSaida(int prCodEmp, bool prSoAvanco = false);
  // The service entries of the filter's companies (block A; uDaoAgregadoServicos.cpp), one row per
  // item, with their A110, A111, A120 and A170 datasets (TDaoLanBlocoA).
  void SetDAOLancamentoServico();
  // The revenue of the CF-e SAT (model 59) exits of the period not cancelled, for M400 (BDTIPO 1)
  // and M800 (BDTIPO 2): per CST of revenue without contribution (04, 05 at rate 0, 06 to 09), rate
  // and nature of revenue, BDCST, BDALIQ, BDNATREC and the summed BDVLRITEM (uDaoAgregadoServicos.cpp).
  TDAOFactory* SetDAOReceitaCFeSAT();
  // The gross revenue of the CF-e SAT of the period (product lines of COFINS situations 1 to 9), for
  // register 0900.
  Currency GetReceitaBrutaCFeSAT();
  // The processes in force that the filter's documents of the period cite, each once, for 1010
  // (BDORDEMINDORIG 1, judicial) and 1020 (2, administrative): BDNUMPROC, BDINDSECJUDICIARIA,
  // BDIDVARA, BDCODNATACAO, BDDESCACAO, BDDATASENTENCA, ordered by origin and number.
  TDAOFactory* SetDAOProcessosReferenciados();

  // ---- Redução Z (registers C400 to C489 and D350; uDaoAgregadoReducaoZ.cpp)
  // The readings of the period of the current company filter (FDaoReducaoZ, a TDaoReducaoZ), one
  // row per reading and product group: the reading (BDCHAVE, BDDATAREDZ, BDPOSCRO, BDPOSCRZ,
  // BDNUMCOO, BDVALGTFINAL, BDVALVENBRU), its machine (BDTIPOMAQ, BDSERIEMAQ, BDNRMAQ; BD2E 1 for a
  // machine of transport tickets, type 3), its establishment (BDCNPJEMP, BDCODMATRIZ), the credit
  // account of its first posted per-CFOP line, and the PIS (BDTIPO 1) or COFINS (BDTIPO 2) figures
  // of a product at a CST and rate from its item totals, rate totals and coupons not cancelled
  // (BDCSTPIS or BDCSTCOF, rates, BDVLRACU, bases, quantities, values, BDNATREC, BDCODPROD,
  // BDCODSAIDA, unit); a reading without product lines gives one row with them null. Ordered by
  // head office, company, machine number, date and reading. Without the separate-documents
  // criterion (BDCODCRIT 3) it opens with its columns and no row. Then opens the processes the
  // readings cite. With prSoAvanco the rows are read forward only, one at a time, as the walk
  // reaches them (TDAOFactory::SetLeituraSoAvanco, no document columns: the walk reads the current
  // row alone).
  void SetDAOLancamentoRedZ(bool prSoAvanco = false);

  // ---- RET (registers 1800 and 1809; uDaoAgregadoRET.cpp)
  // The RET totals of the start month of the current company filter: per head office, total,
  // development CNPJ, rate, payment date (ddmmyyyy of the earliest payment of the development's
  // DARF of the month and revenue code, empty without one) and revenue code, the sums of the units'
  // revenue, financial revenue and base, and the tax in cents.
  void SetDaoRET1800();
  // The process references (F211) of the operations of those totals, one row per reference.
  void SetDaoRET1809();

  // ---- consolidated revenue of the cumulative regime (F500, F525, F550, 1900; uDaoAgregadoReceitas.cpp)
  // Gathers the period's revenue into TEXPORTACAO_SPED_F500: with prCodCrit 1 first the cash-basis
  // rows (the installments paid in the period, each document's figures prorated by the share paid),
  // then the rows counted at issue; opens FDaoLanF550 (no row unless prIncTrib is 1) and FDaoTOTF550
  // over them. A document without product lines counts once, apportioned to its items by their share
  // of its value; a document paid without installment-generating items is prorated by its value.
  void SetDAOLancamentoF550(int prCodCrit, int prIncTrib);
  TOKA_EMP_TF500SAIMGR* FDaoLanF550 = nullptr;  // owned (component child)
  TDAOFactory* FDaoTOTF550 = nullptr;           // owned (component child)

  // ---- withholdings at the source (F600, 1300, 1700; uDaoAgregadoRetencoes.cpp)
  // The PIS and COFINS withheld on the period's other documents (F100), then on its compensation
  // entries or, when it has none, on its service entries, then on its exits, each row handed to
  // prBlocoF.SetDadosF600. A company that is not a cooperative never gives F100 rows of operation
  // indicator 0 nor services taken; a cooperative leaves out only the taken services and exits whose
  // nature of withholding is not 4. Under cash withholding (BDTIPOAPURACAORET 1) the documents of
  // the cash basis count through their installments paid in the period: dated on the payment,
  // valued at payment plus the payment's withholdings, with the payment's withheld PIS and COFINS.
  void SetDadosRetencao(TBlocoF& prBlocoF);
  TOKA_EMP_TMOVDEMRETMGR* FRetencaoF600 = nullptr;  // owned (component child)

  // ---- financial institutions (block I; uDaoAgregadoBlocoI.cpp)
  // The revenue entries of the period of the current company filter grouped as block I writes them:
  // I100 groups (FDaoI100) with their citations (I199) and process data (1010/1020), I200 groups
  // (FDaoI200) with theirs (I299), I300 groups with theirs (I399). Children find their parent by
  // the text keys BDCHAVEREG, BDCHAVEREGI200 and BDCHAVEREGI300, every part coalesced and the
  // account written the same way in every key.
  void SetDAOLancamentoMovFinI100_I200();
  // The export screen's choice to add the issued service entries to block I (set by the driver).
  bool FExportaServicos = false;

  // ---- other documents (F100/F111; uDaoAgregadoDemaisDoc.cpp)
  // The period's other documents of the current company filter, one row per document ordered by
  // company and key, with their accounts (the document's own chart and account for credit and
  // debit); and their process references (FDaoLanF111, same order). Documents of a type not
  // exported never appear; under the exclusively cumulative incidence neither do those of operation
  // indicator 1.
  void SetDAOLancamentoDemaisDoc();
  TDAOFactory* FDaoLanF111 = nullptr;  // owned (component child)

  // ---- real-estate operations (F200 to F211; uDaoAgregadoImobiliario.cpp)
  // The operations of the current company filter paid in the period, outside RET units: one row per
  // operation and process reference (ordered by head office, company, key and reference), with the
  // period's receipts and contributions, the CSTs, rates and unit value of its first payment of the
  // period, the receipts before it; then the costs incurred (FDaoF205) and budgeted (FDaoF210) of
  // those payments per company, operation, CSTs and rates.
  void SetDaoLanF200();
  TDAOFactory* FDaoF200 = nullptr;  // owned (component child)
  TDAOFactory* FDaoF205 = nullptr;  // owned (component child)
  TDAOFactory* FDaoF210 = nullptr;  // owned (component child)

  // ---- the block P generation of the period (block P and register 0145; uDaoAgregadoBlocoP.cpp)
  // Only block P runs (not the Reinf's), of the selected company when the filter is set, without the
  // months the company already files in the EFD-Reinf.
  // The generated values of the company's quadros: BDCODEMP, BDCODMATRIZ (its head office, or
  // itself), BDCNPJEMP, BDNUMCAMPO, BDREFERENCIA, the quadro's type BDCODTIPO (71 register 0145, 85
  // to 87 P200), the company's share of activity revenue BDPERCDESONERA (null when the run stored
  // none) and BDVALOR; ordered by company, CNPJ, reference, type and field.
  void SetDaoGerRegBlocoP();
  // The generated values per branch and activity (types 73 and 74), summed: BDCODMATRIZ (the head
  // office), BDCODEMP (the branch), BDCNPJEMP, BDCNPJEMPFILIAL, BDREFERENCIA, BDCODIGOATVPREV,
  // BDCODTIPO, BDNUMCAMPO, the branch's share BDPERCDESONERA, BDVALOR and the CPRB revenue account of
  // the month's federal payment slips (BDCODPLAPADRAO, BDCREDITO, BDCODTPLA, BDCTALON, BDANOCREDITO,
  // BDCREDITOREF, BDCREDITOPLAPADRAOREF; null without one); ordered by head office, branch, field
  // and type, so each establishment's total comes before its activities.
  void SetDaoGerFilialBlocoP();

  // ---- clean-up between companies
  void LimpaDaoEmpSer();
  void LimpaDaoEmpEntSai();
  void LimpaDaoEmpRedZ();
  void LimpaDaoBlocoP();
  void LimpaDaoDemaisDoc();

  // ---- state
  std::vector<int> FWhereTotal;
  TFiltroEmpresas FWhereEmp;       // the current company and its branches (or the SCP's code)
  bool FWhereEmpTmp = false;       // the companies of TMP_EMPRESAS_SELECT were written for the row
  std::vector<int> FWhereEmpSCP;   // the selected SCPs, in selection order
  TDateTime FDataIni;
  TDateTime FDataFim;
  TGuardaCodigo* FListaCodigos = nullptr;  // owned (component child)
  bool FExportaContaContabil = false;
  bool FInstFinanceira = false;
  bool FTemProduto = false;
  bool FGerouF500RegCX = false;
  bool FGerouF550RegComp = false;

  TDAOFactory* FCodEmp = nullptr;  // the selection; handed
  TEmpresasMGR* FDAOEmpresa = nullptr;               // owned
  TOKA_INT_TSPED_PIS_COFINSMGR* FDAOIntEmp = nullptr;  // owned
  TCidadeMGR* FDAOCidade = nullptr;                  // owned
  TSQLMGR* FDAOContabilista = nullptr;               // owned
  TSQLMGR* FDaoTTABINDATIV = nullptr;                // owned
  TSQLMGR* FDaoNatRec = nullptr;                     // owned
  TDAOFactory* FDAOCFOP = nullptr;                   // owned
  TDaoProduto* FDAOProduto = nullptr;                // owned, with the products' history (0205)
  TTEMPRESAS_SCPMGR* FDAOEmpresaSCP = nullptr;       // owned
  TTEMPRESAS_SCPMGR* FDAOEmpresaSCPAux = nullptr;    // owned
  TContasPlanosMGR* FDaoTPLA = nullptr;              // owned
  TCentrosMGR* FDaoCentroCustos = nullptr;           // owned
  TOKA_EMP_TBEMMGR* FDaoBens = nullptr;              // owned
  TOKA_EMP_TAJUSTEEFDCMGR* FDaoLanAJUSTEEFDC = nullptr;  // owned
  TDaoM200* FDaoM200 = nullptr;                      // owned
  TOKA_EMP_TRET1800GERMGR* FDAORET1800 = nullptr;    // owned (component child)
  TSQLMGR* FDaoRET1809 = nullptr;                    // owned (component child)
  TOKA_EMP_TMOVFINI100MGR* FDaoI100 = nullptr;       // owned (component child)
  TOKA_EMP_TMOVFIN_I200MGR* FDaoI200 = nullptr;      // owned (component child)
  // Loaded by the document stages (their loaders come with their writers).
  TDAOFactory* FDaoLanBlocoA = nullptr;
  TDAOFactory* FDaoReceitaCFeSAT = nullptr;  // owned (child)
  TDAOFactory* FDaoProcessosRef = nullptr;   // owned (child)
  TDAOFactory* FDaoLanBlocoCEnt = nullptr;
  TDAOFactory* FDaoLanBlocoCSai = nullptr;
  TDAOFactory* FDaoLanBlocoCPadrao = nullptr;  // the entries or the exits being walked; not owned
  TDAOFactory* FDaoReducaoZ = nullptr;
  TDAOFactory* FDaoLanDemaisDoc = nullptr;
  TDAOFactory* FDaoGerFilialBlocoP = nullptr;  // owned (component child)
  TDAOFactory* FDaoGerRegBlocoP = nullptr;     // owned (component child)

private:
  // The driver's inconsistency list (nullptr without a driver).
  TDonoBlocos* Dono() const;
  // The current company's column of the companies dataset.
  int ColunaEmpresa(const char* prColuna);
  // A column of the current row of the export parameters (0 without one).
  int ColunaParametro(const char* prColuna);
  // The connection's variables the document views read, for the company code given; true when the
  // lines of SCPs come out under the SCPs' own codes.
  bool SetVariaveisDocumentos(TDAOFactory& prDao, int prCodEmp);
};


}  // namespace contribuicoes
}  // namespace escrita
