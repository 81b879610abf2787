-- Whether the discount and the surcharge of a PAF-ECF coupon are apportioned onto its items, among
-- the company's integration options of the month ('TRUE' or 'FALSE').
ALTER TABLE OKA_BASE_TEMPPARINTEG ADD BDRATDESCPAF VARCHAR(5);
ALTER TABLE OKA_BASE_TEMPPARINTEG ADD BDRATACREPAF VARCHAR(5);
