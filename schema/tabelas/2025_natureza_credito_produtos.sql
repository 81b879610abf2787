-- The nature of the credit base a product's registry row keeps (read into the revenue nature of the
-- product lines of its item code); the SPED import takes it from the product line of the file.
ALTER TABLE TCADPRO_VINC ADD BDCODNATBCREC INTEGER;
