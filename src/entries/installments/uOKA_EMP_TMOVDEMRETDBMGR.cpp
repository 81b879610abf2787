#include "entries/installments/uOKA_EMP_TMOVDEMRETDBMGR.h"

#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_EMP_TMOVDEMRETMGR::~TOKA_EMP_TMOVDEMRETMGR() = default;

TOKA_EMP_TMOVDEMRETMGR* TOKA_EMP_TMOVDEMRETMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVDEMRETMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVDEMRET", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVDEMRET"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCRetencaoDemaisDoc");
  if (prIntegracao)
    w->CommandText("select first 0 ret.*,cast(null as varchar(02)) as BDREGEXP_NAT_RET, cast(null as varchar(100)) "
                   "as BDDESCIND_NAT_RET  from OKA_EMP_TMOVDEMRET ret");
  return w;
}

bool TOKA_EMP_TMOVDEMRETMGR::Inicializa() {
  TOKA_EMP_TMOVDEMRET::Inicializa();
  FCODRECPISMGR = FCODRECCOFINSMGR = FCODRECCSOCIALMGR = FCODRECIRMGR = FCODIND_NAT_RETMGR = nullptr;
  FEditDT_OPER = nullptr;
  FConfRetencao.reset();
  return true;
}

std::string TOKA_EMP_TMOVDEMRETMGR::TextoEditDono(const char* prNome) const {
  TComponent* wDono = Owner();
  if (!wDono) return "";
  auto* e = dynamic_cast<TCustomEdit*>(wDono->FindComponent(prNome));
  return e ? Trim(e->Text()) : std::string();
}

void TOKA_EMP_TMOVDEMRETMGR::SetConfRetencao() {
  FConfRetencao.reset();
  const int wEmpresa = GetInteiroEdit(FCODEMPMGR);
  int wReferencia = 0;
  TDateTime wData;
  if (FEditDT_OPER && TryStrToDate(Trim(FEditDT_OPER->Text()), wData)) {
    int a = 0, m = 0, d = 0;
    DecodeDate(wData, a, m, d);
    wReferencia = a * 100 + m;
  }
  std::unique_ptr<TOKA_INT_TRETENCAOMGR> wMgr(TOKA_INT_TRETENCAOMGR::CreateMgr(nullptr, false));
  FConfRetencao = wMgr->getConfiguracao(wEmpresa, wReferencia);
}

bool TOKA_EMP_TMOVDEMRETMGR::GetTercPJ() {
  int wCodTer = 0;
  if (!TryStrToInt(TextoEditDono("EdCodTER"), wCodTer) || wCodTer <= 0) return false;
  TTextoSQL w("select BDCGCTER from TTERCEIRO where BDCODTER = ");
  w << wCodTer;
  const Variant v = Conexao().ValorSQL(w.Texto());
  return !v.IsNull() && SoNumeros(v.AsString()).size() == 14;
}

void TOKA_EMP_TMOVDEMRETMGR::SetDados() {
  TOKA_EMP_TMOVDEMRET::SetDados();
  if (IsEmpty()) return;
  if (FCODRECPISMGR) SetCODRECPIS(GetValorEdit(FCODRECPISMGR));
  if (FCODRECCOFINSMGR) SetCODRECCOFINS(GetValorEdit(FCODRECCOFINSMGR));
  if (FCODRECCSOCIALMGR) SetCODRECCSOCIAL(GetValorEdit(FCODRECCSOCIALMGR));
  if (FCODRECIRMGR) SetCODRECIR(GetValorEdit(FCODRECIRMGR));
  if (FCODIND_NAT_RETMGR) SetCODIND_NAT_RET(GetValorEdit(FCODIND_NAT_RETMGR));
}

void TOKA_EMP_TMOVDEMRETMGR::CarregarDados() {
  TOKA_EMP_TMOVDEMRET::CarregarDados();
  if (IsEmpty()) return;
  SetConfRetencao();
  const TObjConfIntRetencao& c = *FConfRetencao;
  const bool wInserindo = GetState() == sdInsertDAO;
  const bool wEditando = GetState() == sdEditDAO;
  // Revenue codes: stored, else (new row) the company's parameter, else empty.
  auto wCodigo = [&](TCustomEdit* prEdit, int prGuardado, int prParametro) {
    if (!prEdit) return;
    if (prGuardado > 0)
      SetValorEdit(prEdit, prGuardado);
    else if (wInserindo && prParametro > 0)
      SetValorEdit(prEdit, prParametro);
    else
      prEdit->SetText("");
  };
  wCodigo(FCODRECPISMGR, GetCODRECPIS(), c.CodRecPIS);
  wCodigo(FCODRECIRMGR, GetCODRECIR(), c.CodRecIR);
  wCodigo(FCODRECCOFINSMGR, GetCODRECCOFINS(), c.CodRecCofins);
  wCodigo(FCODRECCSOCIALMGR, GetCODRECCSOCIAL(), c.CodRecCSLL);
  // Nature of the withholding.
  if (FCODIND_NAT_RETMGR) {
    if (GetCODIND_NAT_RET() > 0)
      SetValorEdit(FCODIND_NAT_RETMGR, GetCODIND_NAT_RET());
    else if (!wEditando)
      SetValorEdit(FCODIND_NAT_RETMGR, c.CodIND_Nat_Ret);
    else
      FCODIND_NAT_RETMGR->SetText("");
    SearchEdit(FCODIND_NAT_RETMGR);
  }
  // Natures of income: PIS, COFINS and CSLL only for an acquisition from a legal person; IR always.
  auto wNatureza = [&](TCustomEdit* prEdit, int prGuardado, int prParametro) {
    if (!prEdit) return;
    if (prGuardado > 0)
      SetValorEdit(prEdit, prGuardado);
    else if (!wEditando && prParametro != 0)
      SetValorEdit(prEdit, prParametro);
  };
  if (TextoEditDono("edIND_OPER") == "1" && GetTercPJ()) {
    wNatureza(FNatRendPIS_MGR, getNatRendPIS(), c.CodNatPIS);
    wNatureza(FNatRendCofins_MGR, getNatRendCofins(), c.CodNatCOFINS);
    wNatureza(FNatRendContSocial_MGR, getNatRendContSocial(), c.CodNatCSLL);
  }
  wNatureza(FNatRendIRRFMGR, getNatRendIRRF(), c.CodNatIRRF);
  for (TCustomEdit* e : {FNatRendPIS_MGR, FNatRendCofins_MGR, FNatRendContSocial_MGR, FNatRendIRRFMGR})
    if (e) SearchEdit(e);
}

}  // namespace escrita
