// The assessment registers of the SPED importer: block E (ICMS E100 to E116, ICMS-ST E200 to E250,
// DIFAL/FCP E300 and E316), the sub-assessments 1900 to 1926, the inventory of block H (H005, H010
// with its H020 and H030) and the card operations 1600 and 1601. Every row is staged: the block E
// rows and the inventory and card rows in memory until the review gives them the server's keys, the
// declared values (E115) and the sub-assessments in their session tables.

#include <algorithm>
#include <functional>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "assessment/subassessment/uImportacaoAjuste1921.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"
#include "core/uOKA_BASE_TTABDOCFISDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/CodigoReceita.h"
#include "entries/headers/Observacao.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/stock/uImportacaoLancamentoInventario.h"
#include "import/stock/uImportacaoOperacaoCartao.h"
#include "import/stock/uImportacaoOperacaoCartao1601.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRApuracao_ {

// The origin of the rows read from an EFD ICMS/IPI file, and of its obligations E116.
constexpr int cTipoApuracaoSpedICMS = 103;
constexpr int cTipoApuracaoObrigacaoE116 = 101;

// The digits of a text.
std::string DigitosApuracao(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

// An integer field: its value, or prPadrao when blank or not a whole number.
int InteiroApuracao(const std::string& prTexto, int prPadrao) {
  const std::string t = Trim(prTexto);
  int w = 0;
  return TryStrToInt(t, w) ? w : prPadrao;
}

// A process origin of the file: "9" (others) is stored as 3; blank gives prVazio.
int OrigemProcessoApuracao(const std::string& prTexto, int prVazio) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return prVazio;
  const int w = InteiroApuracao(t, 0);
  return w == 9 ? 3 : w;
}

// yyyymm of a date written ddmmyyyy; 0 when it is shorter.
int RefDiaMesAnoApuracao(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.size() < 8) return 0;
  return InteiroApuracao(t.substr(4, 4) + t.substr(2, 2), 0);
}

// yyyymm of a month written mmyyyy; 0 when it is shorter.
int RefMesAnoApuracao(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.size() < 6) return 0;
  return InteiroApuracao(t.substr(2, 4) + t.substr(0, 2), 0);
}

// A date the driver keeps as dd/mm/yyyy; -1 when not given.
TDateTime DataImportacaoApuracao(const std::string& prTexto) {
  const std::string d = DigitosApuracao(prTexto);
  return d.size() == 8 ? TImportacaoSpedMGR::GetDataFormatada(d) : TDateTime(-1.0);
}

// A column of the row in edit, when the manager has it.
void PoeApuracao(TDAOFactory* prDAO, const char* prCampo, const Variant& prValor) {
  if (TField* f = prDAO->FindField(prCampo)) f->SetAsVariant(prValor);
}

// Whether a query of one row answers it.
bool ExisteApuracao(const TTextoSQL& prSQL) { return !TConexaoBanco::Atual().ValorSQL(prSQL.Texto()).IsNull(); }

// A nullable integer of a comparison (0 and below stand for "not given").
void ChaveOuNuloApuracao(TTextoSQL& prSQL, int prValor) {
  if (prValor > 0)
    prSQL << prValor;
  else
    prSQL << "NULL";
}

// An obligation of the company stored by an earlier import: same reference, obligation code, revenue
// code, due date, value and (prUF not 0) state.
bool ObrigacaoArmazenadaApuracao(const char* prTabela, int prEmp, int prReferencia, int prObrigacao, int prReceita,
                                 TDateTime prVencimento, Currency prValor, int prUF) {
  TTextoSQL w("SELECT FIRST 1 1 FROM ");
  w.Identificador(prTabela) << " WHERE BDCODEMP = " << prEmp << " AND BDREFERENCIA = " << prReferencia
                            << " AND BDCODICMSREC IS NOT DISTINCT FROM ";
  ChaveOuNuloApuracao(w, prObrigacao);
  w << " AND BDCODREC IS NOT DISTINCT FROM ";
  ChaveOuNuloApuracao(w, prReceita);
  if (prVencimento.Value > 0) {
    w << " AND BDDATAVCTO = ";
    w.Data(prVencimento);
  } else {
    w << " AND BDDATAVCTO IS NULL";
  }
  w << " AND ABS(COALESCE(BDVLRICMSREC, 0) - " << prValor << ") < 0.005";
  if (prUF > 0) w << " AND BDCODUF = " << prUF;
  return ExisteApuracao(w);
}

// The E115 writer is no component: this holder frees it with the objects of the pass.
class TDonoImportacaoE115 : public TComponent {
public:
  TDonoImportacaoE115(TComponent* prOwner, TImportacaoE115* prEscritor) : TComponent(prOwner), FEscritor(prEscritor) {}
  ~TDonoImportacaoE115() override { delete FEscritor; }

private:
  TImportacaoE115* FEscritor;
};

}  // namespace uImportacaoSpedMGRApuracao_

using namespace uImportacaoSpedMGRApuracao_;

// ---- Managers of the pass ------------------------------------------------------------------------

void TImportacaoSpedMGR::CriaGerenciadoresApuracao() {
  FDataIniE100 = TDateTime(-1.0);
  FImportaRegE100 = false;
  FOrdemE111 = FOrdemE112 = FOrdemE113 = FOrdemE116 = FOrdemE220 = FOrdemE230 = FOrdemE240 = FOrdemE250 = FOrdemE316 =
      0;
  FORDVINCPROE113 = FORDVINCPROE240 = 0;
  FUFE200.clear();
  FREFE200 = FCODUFE300 = 0;
  FCodSubApuracao = FReferenciaBloco1900 = FChave1921 = 0;
  FE111Armazenado = FE220Armazenado = F1921Armazenado = false;
  FRefH010 = 0;
  {
    TTextoSQL w("SELECT U.BDSIGLAUF FROM TEMPRESAS E LEFT JOIN TCIDADE C ON C.BDCODCID = E.BDCODCID JOIN TUF U ON "
                "U.BDCODUF = COALESCE(E.BDCODUF, C.BDCODUF) WHERE E.BDCODEMP = ");
    w << FCodEmp;
    const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
    FUFEmpresaApuracao = v.IsNull() ? std::string() : Trim(v.AsString());
  }
  // Block E: held in memory in import mode; the review checks them against the company's stored
  // rows and gives them the server's orders.
  FOKA_EMP_TAJUICMSE111DAO = Guarda(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(this, false, true));
  FOKA_EMP_TAJUICMSE111DAO->SetDAOAJUICMSE111Existentes(FCodEmp);
  FOKA_EMP_TAJUICMSE111DAO->SetOKA_BASE_TTABAJUICMS(Guarda(TOKA_BASE_TTABAJUICMSMGR::CreateMGR(this, false)));
  FOKA_EMP_TAJUICMSE111DAO->GetDAOAjusteICMSE113()->SetOKA_BASE_TTABDOCFIS(Guarda(TOKA_BASE_TTABDOCFISMGR::CreateMgr(this)));
  FOKA_EMP_TAJUICMSE116DAO = Guarda(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(this, false, true));
  FOKA_EMP_TAJUICMSE116DAO->SetDAOAjuICMSE116Existentes(FCodEmp);
  FOKA_EMP_TAJUICMSSTE220DAO = Guarda(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(this, false, true));
  FOKA_EMP_TAJUICMSSTE220DAO->SetDAOAJUICMSSTE220Existentes(FCodEmp);
  FOKA_EMP_TAJUICMSSTE250DAO = Guarda(TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(this, false, true));
  FOKA_EMP_TAJUICMSSTE250DAO->SetDAOAJUICMSSTE250Existentes(FCodEmp);
  FOKA_EMP_TAJUICMSSTE316DAO = Guarda(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(this, false, true));
  FOKA_EMP_TAJUICMSSTE316DAO->SetDAOAjuICMSSTE316Existentes(FCodEmp);
  // The revenue codes the review checks the DIFAL/FCP obligations against.
  TCodigoReceitaMGR* wReceitas = Guarda(TCodigoReceitaMGR::CreateMgr(this, false));
  wReceitas->CarregaCodigos();
  FOKA_EMP_TAJUICMSSTE316DAO->SetDaoCodigoReceita(wReceitas);
  // Declared values (E115): staged in their session table through their writer.
  FOKA_EMP_TAJUICMSE115DAO = Guarda(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(this, true, true, true));
  FImportacaoE115 = new TImportacaoE115(this);
  Guarda(new TDonoImportacaoE115(this, FImportacaoE115));
  FImportacaoE115->SetOKA_EMP_TAJUICMSE115(FOKA_EMP_TAJUICMSE115DAO);
  FPacoteE115 = TPacoteSped();
  FPacoteE115.FDAO = FOKA_EMP_TAJUICMSE115DAO;
  // Sub-assessments: staged in their session tables (1922 and 1923 go with their 1921).
  FImportacao1921 = Guarda(new TImportacaoAjuste1921(this));
  FImportacao1926 = Guarda(new TImportacaoAjuste1926(this));
  FImportacao1926->SetUFEmp(FUFEmpresaApuracao);
  FPacote1921 = TPacoteSped();
  FPacote1921.FDAO = FImportacao1921->GetDAO1921();
  FPacote1926 = TPacoteSped();
  FPacote1926.FDAO = FImportacao1926->GetDAO1926();
  // Inventory and card operations: their managers are made with the others of the pass.
  if (FOKA_EMP_TMOVINVDAO) {
    FOKA_EMP_TMOVINVDAO->SetedCodEmp(FCodEmp);
    FOKA_EMP_TMOVINVDAO->SetDAONotasExistentes(FCodEmp);
    FOKA_EMP_TMOVINVDAO->SetDAOObservacao(FObservacaoDAO);
    FOKA_EMP_TMOVINVDAO->SetDAOTerceirosExistentes(FParticipanteDAO);
  }
  FImportacaoLancamentoInventario = Guarda(new TImportacaoLancamentoInventario(this));
  FImportacaoLancamentoInventario->SetDaoLancInventario(FOKA_EMP_TMOVINVDAO);
  FImportacaoLancamentoInventario->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoLancamentoInventario->SetDaoProduto(FCadPro_VincDAO);
  FImportacaoLancamentoInventario->SetDAOObservacao(FObservacaoDAO);
  if (FOKA_EMP_TMOVOPECARTAO) {
    FOKA_EMP_TMOVOPECARTAO->SetDAONotasExistentes(FCodEmp);
    FOKA_EMP_TMOVOPECARTAO->SetDAOTerceirosExistentes(FParticipanteDAO);
  }
  if (FOKA_EMP_TMOVOPECARTAO1601) {
    FOKA_EMP_TMOVOPECARTAO1601->SetDAONotasExistentes(FCodEmp);
    FOKA_EMP_TMOVOPECARTAO1601->SetDAOTerceirosExistentes(FParticipanteDAO);
  }
  FImportacaoOperacaoCartao = Guarda(new TImportacaoOperacaoCartao(this));
  FImportacaoOperacaoCartao->SetDaoLancOpeCartao(FOKA_EMP_TMOVOPECARTAO);
  FImportacaoOperacaoCartao->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoOperacaoCartao1601 = Guarda(new TImportacaoOperacaoCartao1601(this));
  FImportacaoOperacaoCartao1601->SetDaoLancOpeCartao1601(FOKA_EMP_TMOVOPECARTAO1601);
  FImportacaoOperacaoCartao1601->SetDAOTerceiro(FParticipanteDAO);
}

void TImportacaoSpedMGR::CheckWrite1921(bool prForce) {
  if (!prForce) ++FPacote1921.FContador;
  EnviaPacote(FPacote1921, prForce, mpSemTesteVazio);
}

// The documents go with their adjustment's packet.
void TImportacaoSpedMGR::CheckWrite1923(bool prForce) { CheckWrite1921(prForce); }

void TImportacaoSpedMGR::CheckWrite1926(bool prForce) {
  if (!prForce) ++FPacote1926.FContador;
  EnviaPacote(FPacote1926, prForce, mpSemTesteVazio);
}

void TImportacaoSpedMGR::CheckWriteE115(bool prForce) {
  if (!prForce) ++FPacoteE115.FContador;
  EnviaPacote(FPacoteE115, prForce, mpSemTesteVazio);
}

// The manager and, recursively, its details in session mode.
void TImportacaoSpedMGR::SetListaSessaoDAOApuracao(std::vector<TDAOFactory*>& prLista) {
  std::function<void(TDAOFactory*)> wJunta = [&](TDAOFactory* d) {
    if (!d || !d->GetHugeFileForTpIntegracao()) return;
    if (std::find(prLista.begin(), prLista.end(), d) == prLista.end()) prLista.push_back(d);
    for (TDAOFactory* f : d->GetAggregates()) wJunta(f);
  };
  if (FImportacao1921) wJunta(FImportacao1921->GetDAO1921());
  if (FImportacao1926) wJunta(FImportacao1926->GetDAO1926());
  wJunta(FOKA_EMP_TAJUICMSE115DAO);
}

std::vector<TDAOFactory*> TImportacaoSpedMGR::GetGerenciadoresApuracao(bool prSoDaOpcao) const {
  std::vector<TDAOFactory*> w;
  if (!prSoDaOpcao && FOKA_EMP_TAJUICMSE111DAO) w.push_back(FOKA_EMP_TAJUICMSE111DAO);
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{
           FOKA_EMP_TAJUICMSE115DAO, FOKA_EMP_TAJUICMSE116DAO, FOKA_EMP_TAJUICMSSTE220DAO, FOKA_EMP_TAJUICMSSTE250DAO,
           FOKA_EMP_TAJUICMSSTE316DAO, FImportacao1921 ? FImportacao1921->GetDAO1921() : nullptr,
           // Their own checks resolve the processes' and documents' rows (participants, products);
           // they are written with their adjustment.
           FImportacao1921 ? FImportacao1921->GetDAO1921()->GetDAO1922() : nullptr,
           FImportacao1921 ? FImportacao1921->GetDAO1921()->GetDAO1923() : nullptr,
           FImportacao1926 ? FImportacao1926->GetDAO1926() : nullptr})
    if (d) w.push_back(d);
  return w;
}

void TImportacaoSpedMGR::PreencherFListaDAOApuracao() {
  if (FOKA_EMP_TAJUICMSE111DAO) FListaDAO.push_back(FOKA_EMP_TAJUICMSE111DAO);
  if (!GetCheckBoxChecked(FEditckApurICMS)) return;
  for (TDAOFactory* d : GetGerenciadoresApuracao(true)) FListaDAO.push_back(d);
}

void TImportacaoSpedMGR::CheckWriteApuracao() {
  CheckWriteE115(true);
  CheckWrite1921(true);
  CheckWrite1926(true);
  // The staged sub-assessment adjustments take the keys of their codes once the file is read.
  if (FImportacao1921 && GetCheckBoxChecked(FEditckApurICMS)) FImportacao1921->SetCodigosAjusteImportacao();
}

// ---- Code lookups ----------------------------------------------------------------------------------

TImportacaoSpedMGR::TCodigoArquivo TImportacaoSpedMGR::GetCodigoReceitaArquivo(const std::string& prCodigo) {
  TCodigoArquivo r;
  const std::string wTexto = Trim(prCodigo);
  const std::string wDigitos = DigitosApuracao(wTexto);
  if (wDigitos.empty()) return r;
  auto wAssume = [&r](const std::vector<Variant>& l) {
    r.FChave = l[0].AsInteger();
    r.FDescricao = l[1].IsNull() ? std::string() : l[1].AsString();
    r.FCodigo = l[2].IsNull() ? std::string() : Trim(l[2].AsString());
  };
  auto wConsulta = [this](TTextoSQL prCondicao, bool prMaisLongo) {
    TTextoSQL w("SELECT R.BDCODREC, R.BDDESCREC, R.BDCODRECOF FROM TCODREC R LEFT JOIN TUF U ON U.BDCODUF = R.BDCODUF "
                "WHERE ");
    w << prCondicao;
    w << " ORDER BY ";
    if (prMaisLongo) w << "CHAR_LENGTH(TRIM(R.BDCODRECOF)) DESC, ";
    w << "CASE WHEN U.BDSIGLAUF = ";
    w.Literal(FUFEmpresaApuracao) << " THEN 0 ELSE 1 END, R.BDCODREC";
    return TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  };
  // 1. The official code as written (a code of the company's state first).
  {
    TTextoSQL c("TRIM(R.BDCODRECOF) = ");
    c.Literal(wTexto);
    const auto l = wConsulta(c, false);
    if (!l.empty()) {
      wAssume(l[0]);
      return r;
    }
  }
  // 2. The official code followed by the due-date class, as the EFD export writes it.
  {
    TTextoSQL c("TRIM(R.BDCODRECOF) <> '' AND CHAR_LENGTH(TRIM(R.BDCODRECOF)) < ");
    c << static_cast<int>(wTexto.size()) << " AND ";
    c.Literal(wTexto) << " STARTING WITH TRIM(R.BDCODRECOF)";
    for (const auto& l : wConsulta(c, true)) {
      const std::string wOficial = l[2].IsNull() ? std::string() : Trim(l[2].AsString());
      const std::string wResto = wTexto.substr(std::min(wOficial.size(), wTexto.size()));
      int wClasse = 0;
      if (wResto.empty() || wResto.size() > 2 || DigitosApuracao(wResto) != wResto || !TryStrToInt(wResto, wClasse)) continue;
      wAssume(l);
      r.FClasse = wClasse;
      return r;
    }
  }
  // 3. The same digits, whatever the signs.
  {
    TTextoSQL c("REPLACE(REPLACE(REPLACE(TRIM(R.BDCODRECOF), '-', ''), '.', ''), '/', '') = ");
    c.Literal(wDigitos);
    const auto l = wConsulta(c, false);
    if (!l.empty()) wAssume(l[0]);
  }
  return r;
}

TImportacaoSpedMGR::TCodigoArquivo TImportacaoSpedMGR::GetCodigoObrigacaoArquivo(const std::string& prCodigo) {
  TCodigoArquivo r;
  const std::string wTexto = Trim(prCodigo);
  if (wTexto.empty()) return r;
  TTextoSQL w("SELECT FIRST 1 BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC FROM OKA_BASE_TTABCODICMSREC WHERE "
              "TRIM(BDICMSRECEXP) = ");
  w.Literal(wTexto) << " ORDER BY BDCODICMSREC";
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  if (l.empty()) return r;
  r.FChave = l[0][0].AsInteger();
  r.FCodigo = l[0][1].IsNull() ? std::string() : l[0][1].AsString();
  r.FDescricao = l[0][2].IsNull() ? std::string() : l[0][2].AsString();
  return r;
}

int TImportacaoSpedMGR::GetCodigoUF(const std::string& prSigla) {
  const std::string wSigla = UpperCase(Trim(prSigla));
  if (wSigla.empty()) return 0;
  TTextoSQL w("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = ");
  w.Literal(wSigla);
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : v.AsInteger();
}

// ---- Block E: ICMS of own operations ------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosE100() {
  if (Trim(Campo(2)).empty()) return;
  FDataIniE100 = GetDataFormatada(Trim(Campo(2)));
  const TDateTime wIni = DataImportacaoApuracao(FDataImportacao), wFim = DataImportacaoApuracao(FDataFinalImportacao);
  FImportaRegE100 = wIni.Value > 0 && wFim.Value > 0 && !(FDataIniE100 < wIni) && !(wFim < FDataIniE100);
}

void TImportacaoSpedMGR::SetDadosE111() {
  TOKA_EMP_TAJUICMSE111MGR* d = FOKA_EMP_TAJUICMSE111DAO;
  if (!d) return;
  FOrdemE112 = FOrdemE113 = 0;
  FE111Armazenado = false;
  // The code in force on the period's start (the file's start when no E100 gave one); of several
  // versions, the one that started last.
  const TDateTime wData = FDataIniE100.Value > 0 ? FDataIniE100 : DataImportacaoApuracao(FDataImportacao);
  const std::string wCodigo = Trim(Campo(2));
  int wCodAju = 0;
  if (!wCodigo.empty()) {
    TTextoSQL w("SELECT FIRST 1 BDCODAJUICMS FROM OKA_BASE_TTABAJUICMS WHERE BDCODAJUPAD = ");
    w.Literal(wCodigo);
    if (wData.Value > 0) {
      w << " AND (BDDATAINI IS NULL OR BDDATAINI <= ";
      w.Data(wData) << ") AND (BDDATAFIM IS NULL OR BDDATAFIM >= ";
      w.Data(wData) << ")";
    }
    w << " ORDER BY BDDATAINI DESC NULLS LAST, BDCODAJUICMS";
    const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
    if (!v.IsNull()) wCodAju = v.AsInteger();
  }
  // The same adjustment of a file imported before is not staged again, nor its processes and
  // documents (stored with it).
  {
    TTextoSQL w("SELECT FIRST 1 1 FROM OKA_EMP_TAJUICMSE111 WHERE BDCODEMP = ");
    w << FCodEmp << " AND BDCODTIPO = " << cTipoApuracaoSpedICMS << " AND BDREFERENCIA = " << wRefArquivo
      << " AND BDCODAJUICMS IS NOT DISTINCT FROM ";
    ChaveOuNuloApuracao(w, wCodAju);
    w << " AND COALESCE(BDDESCCOMP, '') = ";
    w.Literal(Campo(3)) << " AND ABS(COALESCE(BDVLRAJU, 0) - " << GetValorCurr(Campo(4)) << ") < 0.005";
    if (ExisteApuracao(w)) {
      FE111Armazenado = true;
      FInconsistencias->Add_Atencao("Registro E111 linha " + IntToStr(FLinhaAtual) +
                                    ": ajuste já existente na base, não será importado novamente.");
      return;
    }
  }
  ++FOrdemE111;
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetORDEME111220(FOrdemE111);
  if (wCodAju > 0) d->SetCODAJUICMS(wCodAju);
  d->SetREFERENCIA(wRefArquivo);
  d->SetDESCCOMP(Campo(3));
  d->SetVLRAJU(GetValorCurr(Campo(4)).ToDouble());
  d->SetCODTIPO(cTipoApuracaoSpedICMS);
  d->Post();
}

void TImportacaoSpedMGR::PoeProcessoAjuste(TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR* prDAO, int prOrdemAjuste,
                                           int prOrdem, int prOrigemVazia) {
  TOKA_EMP_TAJUICMSE112_TAJUICMSSTE230MGR* d = prDAO;
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetORDEME111220(prOrdemAjuste);
  d->SetORDEME112230(prOrdem);
  d->SetNRDA(Campo(2));
  d->SetNRPROC(Campo(3));
  d->SetINDPROC(OrigemProcessoApuracao(Campo(4), prOrigemVazia));
  d->SetDESPROC(Campo(5));
  d->SetDESCCOMP(Campo(6));
  d->Post();
}

void TImportacaoSpedMGR::PoeDocumentoAjuste(TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR* prDAO, int prOrdemAjuste,
                                            int prOrdem, int prVinculo) {
  TOKA_EMP_TAJUICMSE113_TAJUICMSSTE240MGR* d = prDAO;
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetORDEME111220(prOrdemAjuste);
  d->SetORDEME113240(prOrdem);
  if (FCodTerAtu > 0) d->SetCODTER(FCodTerAtu);
  PoeApuracao(d, "BDORDVINCPRO", Variant(prVinculo));
  {
    TTextoSQL w("SELECT FIRST 1 BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS FROM OKA_BASE_TTABDOCFIS WHERE BDDOCFIS = ");
    w.Literal(Trim(Campo(3))) << " ORDER BY BDCODDOCFIS";
    const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
    if (!l.empty()) {
      d->SetCODDOCFIS(l[0][0].AsInteger());
      PoeApuracao(d, "BDDOCFIS", l[0][1]);
      PoeApuracao(d, "BDDESCDOCFIS", l[0][2]);
    }
  }
  d->SetSERIE(Campo(4));
  d->SetSUBSERIE(Campo(5));
  d->SetNUMDOC(InteiroApuracao(Campo(6), 0));
  d->SetDATAEMISAO(GetDataFormatada(Trim(Campo(7))));
  d->SetVLRAJUSTE(GetValorCurr(Campo(9)).ToDouble());
  if (!Trim(Campo(10)).empty()) d->SetCHAVENFE(Variant(TChaveNFE::GetMask(Trim(Campo(10)))));
  PoeApuracao(d, "bdALTCODTER", Variant(FAltCodTer));
}

void TImportacaoSpedMGR::SetDadosE112() {
  TOKA_EMP_TAJUICMSE111MGR* m = FOKA_EMP_TAJUICMSE111DAO;
  if (!m || FOrdemE111 <= 0 || FE111Armazenado) return;
  PoeProcessoAjuste(m->GetDAOAjusteICMSE112(), FOrdemE111, ++FOrdemE112, 1);
}

void TImportacaoSpedMGR::SetDadosE113() {
  TOKA_EMP_TAJUICMSE111MGR* m = FOKA_EMP_TAJUICMSE111DAO;
  if (!m || FOrdemE111 <= 0 || FE111Armazenado) return;
  SetParticipanteAtual(Campo(2), std::string());
  TOKA_EMP_TAJUICMSE113MGR* d = m->GetDAOAjusteICMSE113();
  PoeDocumentoAjuste(d, FOrdemE111, ++FOrdemE113, ++FORDVINCPROE113);
  PoeApuracao(d, "BDORIGEMPROD", Variant(2));
  PoeApuracao(d, "BDCODSAIDA", Variant(Campo(8)));
  d->Post();
}

void TImportacaoSpedMGR::SetDadosE115() {
  if (!FImportaRegE100 || !FImportacaoE115) return;
  const int wReferencia = StrToIntDef(FormatDateTime("yyyymm", FDataIniE100), 0);
  // The same value of a file imported before is not staged again.
  {
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TAJUICMSE115 E JOIN OKA_BASE_TTABINFAD52 C ON C.BDORDEM52 = E.BDORDEM52 "
                "WHERE E.BDCODEMP = ");
    q << FCodEmp << " AND E.BDREFERENCIA = " << wReferencia << " AND TRIM(C.BDCODINFAD52) = ";
    q.Literal(Trim(Campo(2))) << " AND ABS(COALESCE(E.BDVLRINFADI, 0) - " << GetValorCurr(Campo(3))
                              << ") < 0.005 AND COALESCE(E.BDDESCINFADI, '') = ";
    q.Literal(Campo(4));
    if (ExisteApuracao(q)) {
      FInconsistencias->Add_Atencao("Registro E115 linha " + IntToStr(FLinhaAtual) +
                                    ": valor declaratório já existente na base, não será importado novamente.");
      return;
    }
  }
  TImportacaoE115& w = *FImportacaoE115;
  w.InicializaVariaveis();
  w.SetCODEMPLay(FCodEmp);
  w.SetREFERENCIALay(wReferencia);
  // The review checks the values against the file's period, not the user's working month.
  if (FOKA_EMP_TAJUICMSE115DAO) FOKA_EMP_TAJUICMSE115DAO->SetReferenciaConferencia(wReferencia);
  w.SetCODINFAD52Lay(Campo(2));
  w.SetVLRINFADILay(GetValorCurr(Campo(3)).ToDouble());
  w.SetDESCINFADILay(Campo(4));
  w.SetRegistro();
  CheckWriteE115(false);
}

bool TImportacaoSpedMGR::SetDadosObrigacao(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR* prDAO, const char* prRegistro,
                                           const char* prTabela, int& prOrdem, int prUF) {
  // The revenue code by the official code the file writes (the export writes it back the same); a
  // code the registry lacks is registered for the obligation's state, so the obligation keeps it.
  TCodigoArquivo wReceita = GetCodigoReceitaArquivo(Campo(5));
  if (wReceita.FChave <= 0 && !DigitosApuracao(Trim(Campo(5))).empty() && Trim(Campo(5)).size() <= 10) {
    ChaveCodigoReceitaUF(FCodEmp, prUF, Trim(Campo(5)));
    wReceita = GetCodigoReceitaArquivo(Campo(5));
  }
  const TCodigoArquivo wObrigacao = GetCodigoObrigacaoArquivo(Campo(2));
  if (ObrigacaoArmazenadaApuracao(prTabela, FCodEmp, RefMesAnoApuracao(Campo(10)), wObrigacao.FChave, wReceita.FChave,
                                  GetDataFormatada(Trim(Campo(4))), GetValorCurr(Campo(3)), prUF)) {
    FInconsistencias->Add_Atencao(std::string("Registro ") + prRegistro + " linha " + IntToStr(FLinhaAtual) +
                                  ": obrigação já existente na base, não será importada novamente.");
    return false;
  }
  TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR* d = prDAO;
  ++prOrdem;
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetORDEME116250(prOrdem);
  PoeCodigosObrigacao(d, wReceita, wObrigacao);
  d->SetREFERENCIA(RefMesAnoApuracao(Campo(10)));
  d->SetDATAVCTO(GetDataFormatada(Trim(Campo(4))));
  d->SetVLRICMSREC(GetValorCurr(Campo(3)).ToDouble());
  d->SetNRPROC(Campo(6));
  d->SetORIGEMPROC(OrigemProcessoApuracao(Campo(7), 0));
  d->SetDESCPROC(Campo(8));
  d->SetDESCCOMP(Campo(9));
  return true;
}

void TImportacaoSpedMGR::PoeCodigosObrigacao(TOKA_EMP_TAJUICMSE116_TAJUICMSSTE250MGR* prDAO,
                                             const TCodigoArquivo& prReceita, const TCodigoArquivo& prObrigacao) {
  if (prReceita.FChave > 0) {
    PoeApuracao(prDAO, "bdDESCREC", Variant(prReceita.FDescricao));
    prDAO->SetCODREC(prReceita.FChave);
    if (prReceita.FClasse >= 0) prDAO->SetCLAVENC(prReceita.FClasse);
  }
  if (prObrigacao.FChave > 0) {
    prDAO->SetCODICMSREC(prObrigacao.FChave);
    PoeApuracao(prDAO, "bdICMSRECEXP", Variant(prObrigacao.FCodigo));
    PoeApuracao(prDAO, "bdDESCICMSREC", Variant(prObrigacao.FDescricao));
  }
}

void TImportacaoSpedMGR::SetDadosE116() {
  TOKA_EMP_TAJUICMSE116MGR* d = FOKA_EMP_TAJUICMSE116DAO;
  if (!d || !SetDadosObrigacao(d, "E116", "OKA_EMP_TAJUICMSE116", FOrdemE116, 0)) return;
  d->SetCODTIPO(cTipoApuracaoObrigacaoE116);
  d->Post();
}

// ---- Block E: ICMS-ST and DIFAL/FCP per state ------------------------------------------------------

void TImportacaoSpedMGR::SetDadosE200() {
  FUFE200 = Trim(Campo(2));
  FREFE200 = RefDiaMesAnoApuracao(Campo(3));
}

void TImportacaoSpedMGR::SetDadosE220() {
  TOKA_EMP_TAJUICMSSTE220MGR* d = FOKA_EMP_TAJUICMSSTE220DAO;
  if (!d) return;
  FOrdemE230 = FOrdemE240 = 0;
  FE220Armazenado = false;
  const int wUF = GetCodigoUF(FUFE200);
  const std::string wCodigo = Trim(Campo(2));
  std::vector<std::vector<Variant>> wAjuste;
  if (!wCodigo.empty()) {
    TTextoSQL w("SELECT FIRST 1 BDCODAJUICMSST, BDCODAJUST, BDDESCAJU FROM OKA_BASE_TTABAJUICMSST WHERE BDCODAJUST = ");
    w.Literal(wCodigo) << " ORDER BY BDDATAINI DESC NULLS LAST, BDCODAJUICMSST";
    wAjuste = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  }
  // The same adjustment of a file imported before is not staged again, nor its children.
  {
    TTextoSQL w("SELECT FIRST 1 1 FROM OKA_EMP_TAJUICMSSTE220 WHERE BDCODEMP = ");
    w << FCodEmp << " AND BDREFERENCIA = " << FREFE200 << " AND BDCODUF IS NOT DISTINCT FROM ";
    ChaveOuNuloApuracao(w, wUF);
    w << " AND BDCODAJUICMS IS NOT DISTINCT FROM ";
    ChaveOuNuloApuracao(w, wAjuste.empty() ? 0 : wAjuste[0][0].AsInteger());
    w << " AND COALESCE(BDDESCCOMP, '') = ";
    w.Literal(Campo(3)) << " AND ABS(COALESCE(BDVLRAJU, 0) - " << GetValorCurr(Campo(4)) << ") < 0.005";
    if (ExisteApuracao(w)) {
      FE220Armazenado = true;
      FInconsistencias->Add_Atencao("Registro E220 linha " + IntToStr(FLinhaAtual) +
                                    ": ajuste já existente na base, não será importado novamente.");
      return;
    }
  }
  ++FOrdemE220;
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetORDEME111220(FOrdemE220);
  if (wUF > 0) d->SetCODUF(wUF);
  if (!wAjuste.empty()) {
    d->SetCODAJUICMS(wAjuste[0][0].AsInteger());
    PoeApuracao(d, "BDCODAJUST", wAjuste[0][1]);
    PoeApuracao(d, "BDDESCAJU", wAjuste[0][2]);
  }
  d->SetREFERENCIA(FREFE200);
  d->SetDESCCOMP(Campo(3));
  d->SetVLRAJU(GetValorCurr(Campo(4)).ToDouble());
  d->Post();
}

void TImportacaoSpedMGR::SetDadosE230() {
  TOKA_EMP_TAJUICMSSTE220MGR* m = FOKA_EMP_TAJUICMSSTE220DAO;
  if (!m || FOrdemE220 <= 0 || FE220Armazenado) return;
  PoeProcessoAjuste(m->GetDAOAjusteICMSSTE230(), FOrdemE220, ++FOrdemE230, 0);
}

// Field 8 (the item) is not read.
void TImportacaoSpedMGR::SetDadosE240() {
  TOKA_EMP_TAJUICMSSTE220MGR* m = FOKA_EMP_TAJUICMSSTE220DAO;
  if (!m || FOrdemE220 <= 0 || FE220Armazenado) return;
  TOKA_EMP_TAJUICMSSTE240MGR* d = m->GetDAOAjusteICMSSTE240();
  ++FOrdemE240;
  SetParticipanteAtual(Campo(2), std::string());
  PoeDocumentoAjuste(d, FOrdemE220, FOrdemE240, ++FORDVINCPROE240);
  PoeApuracao(d, "bdNOMETER", Variant(FNomeTer));
  d->Post();
}

void TImportacaoSpedMGR::SetDadosE250() {
  TOKA_EMP_TAJUICMSSTE250MGR* d = FOKA_EMP_TAJUICMSSTE250DAO;
  const int wUF = GetCodigoUF(FUFE200);
  if (!d || !SetDadosObrigacao(d, "E250", "OKA_EMP_TAJUICMSSTE250", FOrdemE250, wUF)) return;
  if (wUF > 0) PoeApuracao(d, "BDCODUF", Variant(wUF));
  d->Post();
}

void TImportacaoSpedMGR::SetDadosE300() {
  const int wUF = GetCodigoUF(Campo(2));
  if (wUF > 0) FCODUFE300 = wUF;
}

void TImportacaoSpedMGR::SetDadosE316() {
  TOKA_EMP_TAJUICMSSTE316MGR* d = FOKA_EMP_TAJUICMSSTE316DAO;
  if (!d) return;
  const std::string wReceitaArquivo = Trim(Campo(5));
  // A code is missing when it has no digit other than zeros (a state's code may carry a dash).
  if (StrToInt64Def(DigitosApuracao(wReceitaArquivo).substr(0, 18), 0) <= 0) {
    FInconsistencias->Add_Atencao("Registro E316 linha " + IntToStr(FLinhaAtual) +
                                      ": Código de receita não preenchido, o registro não será importado",
                                  false, "APUR=E300");
    return;
  }
  // Fields 2, 3 and 10 must be numbers: a value that is not ends the import of the file.
  const int wObrigacaoNumero = StrToInt(Trim(Campo(2)));
  const double wValor = StrToFloat(Trim(Campo(3)));
  StrToInt(Trim(Campo(10)));
  const TCodigoArquivo wReceita = GetCodigoReceitaArquivo(wReceitaArquivo);
  const TCodigoArquivo wObrigacao = GetCodigoObrigacaoArquivo(Campo(2));
  if (ObrigacaoArmazenadaApuracao("OKA_EMP_TAJUICMSSTE316", FCodEmp, RefMesAnoApuracao(Campo(10)),
                                  wObrigacao.FChave > 0 ? wObrigacao.FChave : wObrigacaoNumero, wReceita.FChave,
                                  GetDataFormatada(Trim(Campo(4))), Currency(wValor), FCODUFE300)) {
    FInconsistencias->Add_Atencao("Registro E316 linha " + IntToStr(FLinhaAtual) +
                                  ": obrigação já existente na base, não será importada novamente.");
    return;
  }
  ++FOrdemE316;
  d->Append();
  d->SetCODEMP(FCodEmp);
  d->SetORDEME116250(FOrdemE316);
  d->SetCODTIPO(cTipoApuracaoSpedICMS);
  d->SetCODICMSREC(wObrigacaoNumero);
  d->SetVLRICMSREC(wValor);
  d->SetDATAVCTO(GetDataFormatada(Trim(Campo(4))));
  const int wProcesso = InteiroApuracao(Campo(6), 0);
  if (wProcesso > 0) d->SetNRPROC(Trim(Campo(6)));
  d->SetORIGEMPROC(InteiroApuracao(Campo(7), -1));
  d->SetDESCPROC(Campo(8));
  d->SetDESCCOMP(Campo(9));
  d->SetREFERENCIA(RefMesAnoApuracao(Campo(10)));
  // The revenue code only as registered (the file's number is no key of the revenue codes).
  PoeCodigosObrigacao(d, wReceita, wObrigacao);
  if (FCODUFE300 > 0) d->SetCODUF(FCODUFE300);
  d->Post();
}

// ---- Sub-assessments 1900 to 1926 ------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados1900() {
  FCodSubApuracao = InteiroApuracao(Campo(2), 0);
  if (FCodSubApuracao != 0 && TemConfiguracao1900NaEmpresa(FCodSubApuracao)) return;
  FInconsistencias->Add_Atencao("A empresa não está configurada com o tipo de sub-apuração " +
                                IntToStr(FCodSubApuracao) + "- Apuração " + IntToStr(FCodSubApuracao - 2) +
                                ", esses registros não serão importados.");
  FCodSubApuracao = 0;
}

void TImportacaoSpedMGR::SetDados1910() {
  if (FCodSubApuracao == 0) return;
  FReferenciaBloco1900 = Trim(Campo(2)).empty() ? 0 : RefDiaMesAnoApuracao(Campo(2));
}

void TImportacaoSpedMGR::SetDados1921() {
  if (FCodSubApuracao == 0 || !FImportacao1921) return;
  F1921Armazenado = false;
  // The same adjustment of a file imported before is not staged again, nor its processes and
  // documents (stored with it).
  {
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVAJU1921 T LEFT JOIN OKA_BASE_TTABAJUICMS A ON A.BDCODAJUICMS = "
                "T.BDCODAJUICMS WHERE T.BDCODEMP = ");
    q << FCodEmp << " AND T.BDCODSUBAPU = " << FCodSubApuracao << " AND COALESCE(T.BDREFERENCIA, 0) = "
      << FReferenciaBloco1900 << " AND T.BDCODTIPO = " << cTipoApuracaoSpedICMS << " AND COALESCE(A.BDCODAJUPAD, '') = ";
    q.Literal(Trim(Campo(2))) << " AND COALESCE(T.BDDESCCOMP, '') = ";
    q.Literal(Campo(3)) << " AND ABS(COALESCE(T.BDVALOR, 0) - " << GetValorCurr(Campo(4)) << ") < 0.005";
    if (ExisteApuracao(q)) {
      F1921Armazenado = true;
      FInconsistencias->Add_Atencao("Registro 1921 linha " + IntToStr(FLinhaAtual) +
                                    ": ajuste já existente na base, não será importado novamente.");
      return;
    }
  }
  TImportacaoAjuste1921& w = *FImportacao1921;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetCodSubApuLay(FCodSubApuracao);
  w.SetCodAjuICMS(Campo(2));
  w.SetDescCompLay(Campo(3));
  w.SetValorLay(GetValorCurr(Campo(4)));
  w.SetReferenciaLay(FReferenciaBloco1900);
  w.SetCodTipoLay(cTipoApuracaoSpedICMS);
  w.SetRegistro();
  FChave1921 = w.GetOrdem1921();
  CheckWrite1921(false);
}

void TImportacaoSpedMGR::SetDados1922() {
  if (FCodSubApuracao == 0 || !FImportacao1921 || FChave1921 <= 0 || F1921Armazenado) return;
  TImportacaoAjuste1922& w = *FImportacao1921->GetImportacao1922();
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetCodSubApuLay(FCodSubApuracao);
  w.SetOrdem1921Lay(FImportacao1921->GetOrdem1921());
  w.SetNrDocLay(Campo(2));
  w.SetNumProcLay(Campo(3));
  w.SetIndProcLay(InteiroApuracao(Campo(4), 0));
  w.SetDescProcLay(Campo(5));
  w.SetDescCompLay(Campo(6));
  w.SetRegistro();
  CheckWrite1921(false);
}

void TImportacaoSpedMGR::SetDados1923() {
  if (FCodSubApuracao == 0 || !FImportacao1921 || FChave1921 <= 0 || F1921Armazenado) return;
  SetParticipanteAtual(Campo(2), std::string());
  TImportacaoAjuste1923& w = *FImportacao1921->GetImportacao1923();
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetCodSubApuLay(FCodSubApuracao);
  w.SetOrdem1921Lay(FImportacao1921->GetOrdem1921());
  if (!Trim(Campo(2)).empty()) {
    w.SetCgcTerLay(FCGCTerAtu);
    w.SetNomeTerLay(FNomeTer);
    w.SetIETerLay(FIETerAtu);
  }
  w.SetDocFisLay(Campo(3));
  w.SetSerieLay(Campo(4));
  w.SetSubSerieLay(Campo(5));
  w.SetNumDocLay(InteiroApuracao(Campo(6), 0));
  w.SetDtDocLay(GetDataFormatada(Trim(Campo(7))));
  w.SetCodProdArqLay(Campo(8));
  w.SetValorLay(GetValorCurr(Campo(9)));
  if (!Trim(Campo(10)).empty()) w.SetChaveNFeLay(TChaveNFE::GetMask(Trim(Campo(10))));
  w.SetRegistro();
  CheckWrite1923(false);
}

void TImportacaoSpedMGR::SetDados1926() {
  if (FCodSubApuracao == 0 || !FImportacao1926) return;
  {
    const TDateTime wVencimento = GetDataFormatada(Trim(Campo(4)));
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVAJU1926 T LEFT JOIN OKA_BASE_TTABCODICMSREC C ON C.BDCODICMSREC = "
                "T.BDCODICMSREC WHERE T.BDCODEMP = ");
    q << FCodEmp << " AND T.BDCODSUBAPU = " << FCodSubApuracao << " AND COALESCE(T.BDREFERENCIA, 0) = "
      << RefMesAnoApuracao(Campo(10)) << " AND COALESCE(TRIM(C.BDICMSRECEXP), '') = ";
    q.Literal(Trim(Campo(2))) << " AND ABS(COALESCE(T.BDVALOR, 0) - " << GetValorCurr(Campo(3)) << ") < 0.005 AND ";
    if (wVencimento.Value > 0) {
      q << "T.BDDTVENCIMENTO = ";
      q.Data(wVencimento);
    } else {
      q << "T.BDDTVENCIMENTO IS NULL";
    }
    if (ExisteApuracao(q)) {
      FInconsistencias->Add_Atencao("Registro 1926 linha " + IntToStr(FLinhaAtual) +
                                    ": obrigação já existente na base, não será importada novamente.");
      return;
    }
  }
  TImportacaoAjuste1926& w = *FImportacao1926;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetCodSubApuLay(FCodSubApuracao);
  w.SetCodICMSRec(Campo(2));
  w.SetValorLay(GetValorCurr(Campo(3)));
  w.SetDataVencLay(GetDataFormatada(Trim(Campo(4))));
  w.SetCodRecLay(Campo(5));
  w.SetNumProcLay(Campo(6));
  w.SetIndProcLay(InteiroApuracao(Campo(7), 0));
  w.SetDescProcLay(Campo(8));
  w.SetDescCompLay(Campo(9));
  w.SetReferenciaLay(Campo(10));
  w.SetRegistro();
  CheckWrite1926(false);
}

// ---- Inventory -------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosH005() { FRefH010 = RefDiaMesAnoApuracao(Campo(2)); }

void TImportacaoSpedMGR::SetDadosH010() {
  TImportacaoLancamentoInventario* w = FImportacaoLancamentoInventario;
  if (!w) return;
  const std::vector<std::string> wH010 = FArrCampos;
  auto wCampo = [&wH010](size_t i) { return i < wH010.size() ? wH010[i] : std::string(); };
  SetParticipanteAtual(wCampo(8), std::string());
  const std::string wCodigo = GetCodigoItemArquivo(wCampo(2));
  const int wPosse = InteiroApuracao(wCampo(7), 0) + 1;
  // The registry's product of the item code: the one this file's 0200 staged, else the stored link.
  int wProduto = 0;
  if (FCadPro_VincDAO && FCadPro_VincDAO->Active() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigo)})) {
    wProduto = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD")), 0);
  } else if (!Trim(wCodigo).empty()) {
    TTextoSQL q("SELECT FIRST 1 BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
    q << FCodEmp << " AND BDCODSAIDA = ";
    q.Literal(wCodigo);
    const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
    if (!v.IsNull()) wProduto = StrToIntDef(Trim(v.AsStringDef()), 0);
  }
  // An inventory row is one per product, month, possession and holder: the same row of a file
  // imported before is not staged again (the holder compared by its CPF/CNPJ: a participant staged
  // by this run has no final code yet).
  if (wProduto > 0) {
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVINV I LEFT JOIN TTERCEIRO T ON T.BDCODTER = I.BDCODTER WHERE "
                "I.BDCODEMP = ");
    q << FCodEmp << " AND I.BDREFINV = " << FRefH010 << " AND I.BDCODPROD = " << wProduto
      << " AND I.BDCODPOSSE = " << wPosse;
    if (FCodTerAtu > 0) {
      q << " AND TRIM(T.BDCGCTER) = ";
      q.Literal(Trim(FCGCTerAtu));
    } else {
      q << " AND I.BDCODTER IS NULL";
    }
    if (ExisteApuracao(q)) {
      FInconsistencias->Add_Atencao("Registro H010 linha " + IntToStr(FLinhaAtual) +
                                    ": item de inventário já existente na base, não será importado novamente.");
      // Its H020 and H030 belong to it: read past them.
      GetRegKVT("H020");
      GetRegKVT("H030");
      return;
    }
  }
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetCodProdArqLay(wCodigo);
  if (wProduto > 0) w->SetCodProdLay(wProduto);
  w->SetRefInvLay(FRefH010);
  w->SetQtdInvLay(GetValorCurr(wCampo(4)));
  w->SetVlrUnitInvLay(StrToFloatDef(Trim(wCampo(5)), 0));
  w->SetVlrTotalInvLay(GetValorCurr(wCampo(6)));
  w->SetCodPosseLay(wPosse);
  w->SetCodTerLay(FCodTerAtu);
  w->SetAltCodTerLay(FAltCodTer);
  w->SetCodCtaLay(static_cast<int>(StrToInt64Def(DigitosApuracao(wCampo(10)).substr(0, 9), 0)));
  w->SetContaCtaLay(wCampo(10));
  w->SetCodTipoLay(GetCodTipoSped());
  w->SetVlrItemIRLay(GetValorCurr(wCampo(11)));
  {
    TTextoSQL q("SELECT FIRST 1 BDCODPLAPADRAO, BDCODPLAPADRAOREF FROM TEMPRESAS_REF WHERE BDCODEMP = ");
    q << FCodEmp << " AND BDREFEMP <= " << (FRefH010 > 0 ? FRefH010 : wRefArquivo) << " ORDER BY BDREFEMP DESC";
    const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    w->SetCodigoPlanoContas(l.empty() || l[0][0].IsNull() ? 0 : l[0][0].AsInteger());
    w->SetPlanoReferencial(l.empty() || l[0][1].IsNull() ? 0 : l[0][1].AsInteger());
  }
  std::string wChave = "BLOCOH=#" + wCampo(2) + "#" + wCampo(7) + "#" + wCampo(8) + "#";
  wChave.erase(std::remove(wChave.begin(), wChave.end(), ' '), wChave.end());
  w->SetChaveSped(wChave);
  // The item's H020 and H030 are read here and never dispatched.
  auto wH020 = [w](const std::vector<std::string>& c) {
    auto f = [&c](size_t i) { return i < c.size() ? c[i] : std::string(); };
    w->SetCSTICMSLay(f(2));
    w->SetBaseICMSLay(GetValorCurr(f(3)));
    w->SetVlrICMSLay(GetValorCurr(f(4)));
  };
  auto wH030 = [w](const std::vector<std::string>& c) {
    auto f = [&c](size_t i) { return i < c.size() ? c[i] : std::string(); };
    w->SetVlrICMSOPLay(GetValorExt(f(2)));
    w->SetVlrBCICMSSTLay(GetValorExt(f(3)));
    w->SetVlrICMSSTLay(GetValorExt(f(4)));
    w->SetVlrFCPLay(GetValorExt(f(5)));
  };
  std::vector<std::string> c = GetRegKVT("H020");
  if (!c.empty()) {
    wH020(c);
    c = GetRegKVT("H030");
    if (!c.empty()) wH030(c);
  } else {
    c = GetRegKVT("H030");
    if (!c.empty()) wH030(c);
  }
  w->SetRegistro();
}

// ---- Card operations -------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados1600() {
  TImportacaoOperacaoCartao* w = FImportacaoOperacaoCartao;
  if (!w) return;
  const int wAnterior = FCodTerAtu;
  SetParticipanteAtual(Campo(2), std::string());
  // The same operations of a file imported before are not staged again (the participant compared by
  // its CPF/CNPJ: a participant staged by this run has no final code yet).
  {
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVOPECARTAO O LEFT JOIN TTERCEIRO T ON T.BDCODTER = O.BDCODTER WHERE "
                "O.BDCODEMP = ");
    q << FCodEmp << " AND O.BDREFERENCIA = " << wRefArquivo;
    if (FCodTerAtu > 0) {
      q << " AND TRIM(T.BDCGCTER) = ";
      q.Literal(Trim(FCGCTerAtu));
    } else {
      q << " AND O.BDCODTER IS NULL";
    }
    q << " AND ABS(COALESCE(O.BDVLRCREDITO, 0) - " << GetValorCurr(Campo(3))
      << ") < 0.005 AND ABS(COALESCE(O.BDVLRDEBITO, 0) - " << GetValorCurr(Campo(4)) << ") < 0.005";
    if (ExisteApuracao(q)) {
      FInconsistencias->Add_Atencao("Registro 1600 linha " + IntToStr(FLinhaAtual) +
                                    ": operação já existente na base, não será importada novamente.");
      FCodTerAtu = wAnterior;
      return;
    }
  }
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetCodTerLay(FCodTerAtu);
  w->SetAltCodTerLay(FAltCodTer);
  w->SetRefLay(wRefArquivo);
  w->SetVlrCreditoLay(GetValorCurr(Campo(3)));
  w->SetVlrDebitoLay(GetValorCurr(Campo(4)));
  w->SetCodTipoLay(GetCodTipoSped());
  w->SetRegistro();
  FCodTerAtu = wAnterior;
}

void TImportacaoSpedMGR::SetDados1601() {
  TImportacaoOperacaoCartao1601* w = FImportacaoOperacaoCartao1601;
  if (!w) return;
  SetParticipanteAtual(Campo(2), std::string());
  const int wInstituicao = FCodTerAtu;
  if (wInstituicao == 0) {
    FInconsistencias->Add_Erro("Registro 1601 participante \"" + Campo(2) +
                                   "\": Participante não encontrado ou inconsistente!",
                               false, "BLOCO1=#" + Campo(1) + "#" + Campo(2) + "#" + Campo(3) + "#");
    return;
  }
  w->InicializaVariaveis();
  w->FCodEmpLay = FCodEmp;
  w->FCodParIPLay = wInstituicao;
  w->FAltCodParIPLay = FAltCodTer;
  w->FCNPJTerIP = FCGCTerAtu;
  if (!Trim(Campo(3)).empty()) {
    SetParticipanteAtual(Campo(3), std::string());
    w->FCodParITLay = FCodTerAtu;
    w->FAltCodParITLay = FAltCodTer;
    w->FCNPJTerIT = FCGCTerAtu;
  } else {
    w->FCodParITLay = 0;
    w->FAltCodParITLay = 0;
  }
  // The same operations of a file imported before are not staged again (participants compared by
  // their CPF/CNPJ).
  {
    TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVOPECARTAO1601 O JOIN TTERCEIRO I ON I.BDCODTER = O.BDCODPARIP LEFT "
                "JOIN TTERCEIRO T ON T.BDCODTER = O.BDCODPARIT WHERE O.BDCODEMP = ");
    q << FCodEmp << " AND O.BDREFERENCIA = " << wRefArquivo << " AND TRIM(I.BDCGCTER) = ";
    q.Literal(Trim(w->FCNPJTerIP));
    if (w->FCodParITLay > 0) {
      q << " AND TRIM(T.BDCGCTER) = ";
      q.Literal(Trim(w->FCNPJTerIT));
    } else {
      q << " AND COALESCE(O.BDCODPARIT, 0) <= 0";
    }
    q << " AND ABS(COALESCE(O.BDVLRVENDAS, 0) - " << GetValorCurr(Campo(4))
      << ") < 0.005 AND ABS(COALESCE(O.BDVLRSERVICO, 0) - " << GetValorCurr(Campo(5))
      << ") < 0.005 AND ABS(COALESCE(O.BDVLRTOTAL, 0) - " << GetValorCurr(Campo(6)) << ") < 0.005";
    if (ExisteApuracao(q)) {
      FInconsistencias->Add_Atencao("Registro 1601 linha " + IntToStr(FLinhaAtual) +
                                    ": operação já existente na base, não será importada novamente.");
      FCodTerAtu = wInstituicao;
      return;
    }
  }
  w->FRefLay = wRefArquivo;
  w->FVlrVendasLay = GetValorCurr(Campo(4));
  w->FVlrServicoLay = GetValorCurr(Campo(5));
  w->FVlrTotalLay = GetValorCurr(Campo(6));
  w->SetRegistro();
  FCodTerAtu = wInstituicao;
}

}  // namespace escrita
