/*
 * Turns the lines of a cost file into rows of the F205 or F210 cost manager. CriaDAONodos builds
 * the manager and a record that points to it; PreencheRegistro then reads a line, finds the stored
 * operation and payment it names, hands the values to the record's setters and calls SetRegistro,
 * which appends one row. The record is reused from line to line, so InicializaVariaveis must run
 * before a line's setters. Both kinds of cost share this path and differ in the manager, its table
 * and the wording.
 */
#include "import/realestate/uImportacaoLancamentoOperImobiliariaCustos.h"

#include "import/realestate/uImportacaoLancamentoOperImobiliariaCustosMGR.h"

#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoOperImobiliariaCustos_ {

// SetRegistro writes an amount only when it is greater than this, so 0 counts as given and is
// stored, while -1 leaves the column untouched.
const Currency cNaoInformado = Currency::Parse("-1");

}  // namespace uImportacaoLancamentoOperImobiliariaCustos_

// The number is the map key, so "01" and "1" fall on the same entry. emplace keeps the first one
// met, which makes the order by of the query decide: the lowest internal code wins.
std::map<int, int> LeCSTsPorNumero(TConexaoBanco& prConexao, const char* prSQL) {
  std::map<int, int> w;
  for (const auto& l : prConexao.ConsultaSQL(prSQL)) {
    int wNumero = 0;
    if (l[0].IsNull() || l[1].IsNull() || !TryStrToInt(Trim(l[1].AsStringDef()), wNumero)) continue;
    w.emplace(wNumero, l[0].AsInteger());
  }
  return w;
}

using namespace uImportacaoLancamentoOperImobiliariaCustos_;

void TImportacaoLancamentoOperImobiliariaCusto::Inicializa(TConexaoBanco& prConexao) {
  // Clears the manager, so the SetDaoF205 or SetDaoF210 call has to come after Inicializa; in the
  // other order SetRegistro would return without writing.
  FDao = nullptr;
  FCSTPIS = LeCSTsPorNumero(prConexao, "select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS order by BDCODCSTPIS");
  FCSTCofins = LeCSTsPorNumero(prConexao, "select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF order by BDCODCSTCOF");
  InicializaVariaveis();
}

// Leaves the manager and the CST maps alone, so it can run once per line without reading the
// registries again.
void TImportacaoLancamentoOperImobiliariaCusto::InicializaVariaveis() {
  FCODEMPLay = FCHAVELay = FORDEMPGTOLay = FORDEMCUSTOLay = -1;
  FCODCSTCOFLay = FCODCSTPISLay = -1;
  FBASEPISLay = FBASECOFINSLay = FALIQPISLay = FALIQCOFINSLay = cNaoInformado;
  FVLRPISLay = FVLRCOFINSLay = FVLRCUSTOLay = FVLREXCLUSAOLay = cNaoInformado;
}

void TImportacaoLancamentoOperImobiliariaCusto::SetRegistro() {
  if (!FDao) return;
  FDao->Append();
  const struct {
    const char* Coluna;
    int Valor;
  } wChaves[] = {{"BDCODEMP", FCODEMPLay}, {"BDCHAVE", FCHAVELay}, {"BDORDEMPGTO", FORDEMPGTOLay},
                 {"BDORDEMCUSTO", FORDEMCUSTOLay}};
  // Key 0 is written; only negative values are skipped.
  for (const auto& c : wChaves)
    if (c.Valor >= 0) FDao->FN(c.Coluna).SetAsInteger(c.Valor);
  // The CST is searched by its number: 9 finds "09".
  if (auto i = FCSTCofins.find(FCODCSTCOFLay); FCODCSTCOFLay >= 0 && i != FCSTCofins.end())
    FDao->SetCODCSTCOF(i->second);
  if (auto i = FCSTPIS.find(FCODCSTPISLay); FCODCSTPISLay >= 0 && i != FCSTPIS.end()) FDao->SetCODCSTPIS(i->second);
  const struct {
    const char* Coluna;
    Currency Valor;
  } wValores[] = {{"BDBASEPIS", FBASEPISLay},   {"BDBASECOFINS", FBASECOFINSLay}, {"BDALIQPIS", FALIQPISLay},
                  {"BDALIQCOFINS", FALIQCOFINSLay}, {"BDVLRPIS", FVLRPISLay},       {"BDVLRCOFINS", FVLRCOFINSLay},
                  {"BDVLRCUSTO", FVLRCUSTOLay}, {"BDVLREXCLUSAO", FVLREXCLUSAOLay}};
  // An amount of 0.00 passes this test and is written, so a zero exclusion is stored as zero and
  // not as an empty column.
  for (const auto& v : wValores)
    if (v.Valor > cNaoInformado) FDao->FN(v.Coluna).SetAsCurrency(v.Valor);
  FDao->Post();
}

// Defined here because converting the pointer to the base manager type needs the complete class,
// which the header only declares.
void TImportacaoLancamentoOperImobiliariaF205::SetDaoF205(TOKA_EMP_TMOVOPIMOBCUSINCORMGR* prDao) { FDao = prDao; }

void TImportacaoLancamentoOperImobiliariaF210::SetDaoF210(TOKA_EMP_TMOVOPIMOBCUSORCAMGR* prDao) { FDao = prDao; }

// ---- the file imports of costs -----------------------------------------------------------------

TImportacaoLancamentoOperImobiliariaCustoArquivoMGR::~TImportacaoLancamentoOperImobiliariaCustoArquivoMGR() = default;

TImportacaoLancamentoOperImobiliariaF205MGR* TImportacaoLancamentoOperImobiliariaF205MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoLancamentoOperImobiliariaF205MGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

TImportacaoLancamentoOperImobiliariaF210MGR* TImportacaoLancamentoOperImobiliariaF210MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoLancamentoOperImobiliariaF210MGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

void TImportacaoLancamentoOperImobiliariaF205MGR::CriaDAONodos() {
  FDescricaoImportacao = "lançamento de custo incorrido - F205";
  // The record holds a plain pointer to the manager, so it is dropped before the manager is
  // replaced.
  FImpEmpreendimento.reset();
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TOKA_EMP_TMOVOPIMOBCUSINCORMGR::CreateMgr(this, false, true);
  FDAO = wMgr;
  auto r = std::make_unique<TImportacaoLancamentoOperImobiliariaF205>();
  r->Inicializa(Conexao());
  // Must follow Inicializa, which sets the record's manager to none.
  r->SetDaoF205(wMgr);
  FImpEmpreendimento = std::move(r);
}

void TImportacaoLancamentoOperImobiliariaF210MGR::CriaDAONodos() {
  FDescricaoImportacao = "lançamento de custo orçado - F210";
  FImpEmpreendimento.reset();
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TOKA_EMP_TMOVOPIMOBCUSORCAMGR::CreateMgr(this, false, true);
  FDAO = wMgr;
  auto r = std::make_unique<TImportacaoLancamentoOperImobiliariaF210>();
  r->Inicializa(Conexao());
  r->SetDaoF210(wMgr);
  FImpEmpreendimento = std::move(r);
}

void TImportacaoLancamentoOperImobiliariaCustoArquivoMGR::PreencheRegistro(int /*prChaveSeq*/) {
  TImportacaoLancamentoOperImobiliariaCusto& r = *FImpEmpreendimento;
  // The values first: a field that is not what its position holds refuses the line.
  const TDateTime wContrato = GetDateArray(6);
  const TDateTime wPagamento = GetDateArray(8);
  const Currency wCusto = GetCurrArray(9), wExclusao = GetCurrArray(10);
  const int wCSTPIS = GetIntArray(11), wCSTCOF = GetIntArray(13);
  const Currency wAliqPIS = GetCurrArray(12), wAliqCOF = GetCurrArray(14), wPIS = GetCurrArray(15),
                 wCOF = GetCurrArray(16);
  // Tested only after every typed field has been read, so one bad field anywhere in the line stops
  // it before the record is touched.
  if (GetLinhaComErro()) return;
  // Opens each refusal of this line. A payment date that gave no value is shown as the file's own
  // text instead.
  const std::string wPrefixo =
      "Lançamento de " + NomeCusto() + " empreendimento \"" + GetStrArray(0) + "\", unidade imobiliária \"" +
      GetStrArray(3) + "\", contrato \"" + GetStrArray(5) + "\", data do pagamento \"" +
      (wPagamento.Value > 0 ? FormatDateTime("dd/mm/yyyy", wPagamento) : GetStrArray(8)) + "\"";
  r.InicializaVariaveis();
  r.SetCODEMPLay(FCodEmp);
  const TDadosEmpre* e = EmpreendimentoDaLinha(wPrefixo);
  if (!e) return;
  // The unit among all the company's units.
  const TDadosUnidImob* u = UnidadeDaLinha(wPrefixo, *e, true);
  if (!u) return;
  // Code 0 stands for no participant: the field is "#" or GetTerceiro finds nobody. The line goes
  // on, and the search for the operation receives the 0.
  int wCodTer = 0;
  if (const TDadosTerceiro* t = GetStrArray(7) != "#" ? GetTerceiro(GetStrArray(7)) : nullptr) wCodTer = t->FCodigo;
  const TDadosLanOperImob* o =
      wContrato.Value > 0 && wPagamento.Value > 0 ? GetOperacao(e->FCodigo, u->FCodigo, wContrato, wCodTer, wPagamento)
                                                  : nullptr;
  if (!o) return Recusa(wPrefixo, " - Lançamento de operação imobiliária não encontrado!");
  r.SetCHAVELay(o->FChave);
  r.SetORDEMPGTOLay(o->FOrdem);
  // Counter name of one payment: operation 12, payment 3 gives "12.3", so each payment numbers its
  // costs separately.
  const std::string wContador = std::to_string(o->FChave) + "." + std::to_string(o->FOrdem);
  // Both ends of the period are accepted: a payment dated exactly FDataIni or FDataFim passes.
  if (wPagamento < FDataIni || FDataFim < wPagamento) return Recusa(wPrefixo, " - Data do pagamento fora do filtro informado!");
  // A cost of that payment already stored with these amounts is this line imported before:
  // importing the file again adds nothing.
  {
    TTextoSQL w("SELECT COUNT(*) FROM ");
    // The table comes from the current manager, so the same query looks among incurred costs for
    // F205 and budgeted costs for F210. A stored cost with an empty exclusion matches a line whose
    // exclusion is 0.
    w.Identificador(FDAO->GetTableNamePhysicist());
    w << " WHERE BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << o->FChave << " AND BDORDEMPGTO = " << o->FOrdem
      << " AND BDVLRCUSTO = " << wCusto << " AND COALESCE(BDVLREXCLUSAO, 0) = " << wExclusao;
    if (Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0)
      return Recusa(wPrefixo, " - Custo já lançado no pagamento da operação imobiliária!");
  }
  // Taken after the last refusal, so a refused line uses up no order and the running numbers have
  // no gaps from it.
  r.SetORDEMCUSTOLay(GetOrdemSeq(wContador));
  ConsomeOrdem(wContador);
  r.SetVLRCUSTOLay(wCusto);
  r.SetVLREXCLUSAOLay(wExclusao);
  if (wCSTPIS >= 0) r.SetCODCSTPISLay(wCSTPIS);
  // A cost of 1000.00 with an exclusion of 200.00 gives 800.00 here and again for COFINS. The
  // rates and tax amounts are passed as read and are not recalculated from this base.
  r.SetBASEPISLay(wCusto - wExclusao);
  r.SetALIQPISLay(wAliqPIS);
  r.SetVLRPISLay(wPIS);
  if (wCSTCOF >= 0) r.SetCODCSTCOFLay(wCSTCOF);
  r.SetBASECOFINSLay(wCusto - wExclusao);
  r.SetALIQCOFINSLay(wAliqCOF);
  r.SetVLRCOFINSLay(wCOF);
  r.SetRegistro();
}

}  // namespace escrita
